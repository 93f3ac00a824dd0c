/*
 * Reads match ids and attributes out of a configuration file's raw bytes with a small tag scanner,
 * builds the fixed-layout frames of the match messages, and handles the table's match announcement
 * and match requests. FindTag finds an opening tag and Attribute takes one double-quoted value out
 * of it; ReadMatchIds and ReadMatchAttribute both scan from the matchinfo tag onward.
 * SendMatchAnnouncement rebuilds matchRuns_, which OnMatchFrame later searches by id, then starts
 * the cycles. Sign-ups and ranking requests go first to the match run handlers and, when those
 * decline, to the cycle handlers.
 */
#include "match.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <algorithm>
#include <climits>

#include "table.h"

namespace qts {

using namespace qv;

namespace {

// 报名成功 / 报名失败 in GBK.
const std::string kSignedUp = "\xB1\xA8\xC3\xFB\xB3\xC9\xB9\xA6";
const std::string kSignUpFailed = "\xB1\xA8\xC3\xFB\xCA\xA7\xB0\xDC";
// Offset of the address in message 80; with kUrlMax bytes at most, the address runs up to byte 255
// at the latest (48 + 208).
constexpr int kUrlAt = 48;
constexpr int kUrlMax = static_cast<int>(kMatchUrlMax);

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The opening tag <name ...> whose name is exactly `name`, from `from` on;
// npos when there is none.
size_t FindTag(const std::string& xml, const std::string& name, size_t from, std::string& tag) {
  // The character after the name must be a blank, '/' or '>', so a search for m1 skips <m10 and
  // <m12 and moves on to the next occurrence.
  const std::string open = "<" + name;
  for (size_t at = xml.find(open, from); at != std::string::npos; at = xml.find(open, at + 1)) {
    const size_t after = at + open.size();
    if (after >= xml.size()) break;
    const char c = xml[after];
    if (!IsBlank(c) && c != '/' && c != '>') continue;
    // The tag ends at the first '>' outside a quoted value.
    size_t end = after;
    char quote = 0;
    // For <m1 t="a>b" id="3"> the '>' inside the quotes is skipped, and the tag ends at the last
    // character.
    for (; end < xml.size(); ++end) {
      const char e = xml[end];
      if (quote) {
        if (e == quote) quote = 0;
      } else if (e == '"' || e == '\'') {
        quote = e;
      } else if (e == '>') {
        break;
      }
    }
    // An unterminated tag ends the whole search with npos; later occurrences are not tried.
    if (end >= xml.size()) break;
    tag = xml.substr(at, end - at + 1);
    return at;
  }
  return std::string::npos;
}

// The value of name="..." in an opening tag; a blank must come before the name.
bool Attribute(const std::string& tag, const std::string& name, std::string& value) {
  for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
    // Requiring a blank before the name keeps "id" from matching inside "uid=" or the tag name
    // itself, which starts at position 0.
    if (at == 0 || !IsBlank(tag[at - 1])) continue;
    size_t i = at + name.size();
    while (i < tag.size() && IsBlank(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && IsBlank(tag[i])) ++i;
    // Only double-quoted values count; a single-quoted or bare value makes the scan try the next
    // occurrence of the name.
    if (i >= tag.size() || tag[i] != '"') continue;
    const size_t close = tag.find('"', i + 1);
    // A value whose closing quote is missing fails outright, without trying further occurrences.
    if (close == std::string::npos) return false;
    value = tag.substr(i + 1, close - i - 1);
    return true;
  }
  return false;
}

// A whole number of at most ten digits, an optional minus and blanks around.
bool WholeNumber(const std::string& text, int64_t& v) {
  size_t i = 0, end = text.size();
  while (i < end && IsBlank(text[i])) ++i;
  while (end > i && IsBlank(text[end - 1])) --end;
  const bool minus = i < end && text[i] == '-';
  if (minus) ++i;
  // At most ten digits keep n below 10^10, so the int64_t cannot overflow; callers do the real
  // range checks. A lone "-" or an all-blank text fails here.
  if (i == end || end - i > 10) return false;
  int64_t n = 0;
  for (; i < end; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    n = n * 10 + (text[i] - '0');
  }
  v = minus ? -n : n;
  return true;
}

// The tag of the k-th match. Built by appending: GCC 12 warns (-Wrestrict)
// on a literal placed before a temporary string.
std::string MatchTag(int64_t k) {
  std::string tag = "m";
  tag += std::to_string(k);
  return tag;
}

}  // namespace

bool ReadMatchIds(const std::string& xml, std::vector<int32_t>& ids) {
  ids.clear();
  std::string tag, value;
  const size_t section = FindTag(xml, "matchinfo", 0, tag);
  int64_t n = 0;
  if (section == std::string::npos || !Attribute(tag, "n", value) || !WholeNumber(value, n) ||
      n <= 0 || n > 32767)
    return false;
  for (int64_t k = 1; k <= n; ++k) {
    int64_t id = 0;
    // Each mK is searched from the matchinfo tag to the end of the bytes. An id outside
    // 0..INT32_MAX fails the whole read, leaving ids holding the entries read so far.
    if (FindTag(xml, MatchTag(k), section, tag) == std::string::npos ||
        !Attribute(tag, "id", value) || !WholeNumber(value, id) || id < 0 || id > INT32_MAX)
      return false;
    ids.push_back(static_cast<int32_t>(id));
  }
  return true;
}

// Re-finds the matchinfo tag on each call; value is written only when the tag, mK and the
// attribute are all found.
bool ReadMatchAttribute(const std::string& xml, int k, const std::string& name,
                        std::string& value) {
  std::string tag;
  const size_t section = FindTag(xml, "matchinfo", 0, tag);
  return section != std::string::npos &&
         FindTag(xml, MatchTag(k), section, tag) != std::string::npos &&
         Attribute(tag, name, value);
}

std::string Md5Hex(const std::string& bytes) {
  return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Md5)
      .toHex()
      .toStdString();
}

namespace build {

Frame MatchConfig(const std::string& md5Hex, const std::string& url, uint8_t session,
                  uint8_t direction, uint8_t vip, uint32_t roombase) {
  Frame f = NewFrame(kMatchConfigId);
  PutText(f, 16, 32, md5Hex);
  // A longer address is cut to kUrlMax bytes. Example: a 20-byte address fills 48..67, so p is 68;
  // session, direction and vip go to 69, 70 and 71, and the room base to 72..75.
  const int len = std::min(static_cast<int>(url.size()), kUrlMax);
  PutText(f, kUrlAt, len, url);
  const int p = kUrlAt + len;  // the 0 byte that ends the address
  f[p + 1] = session;
  f[p + 2] = direction;
  f[p + 3] = vip;
  PutLE(f, p + 4, 4, roombase);
  return f;
}

Frame MatchList(const std::vector<MatchRun>& runs) {
  Frame f = NewFrame(kMatchListId);
  // Entry k starts at 17 + 14k, so the 17th entry (k = 16) fills 241..254; runs beyond
  // kMatchListMax are not sent.
  const int n = std::min(static_cast<int>(runs.size()), kMatchListMax);
  f[16] = static_cast<uint8_t>(n);
  for (int k = 0; k < n; ++k) {
    const MatchRun& r = runs[k];
    PutLE(f, 17 + 14 * k, 4, static_cast<uint32_t>(r.id));
    PutLE(f, 21 + 14 * k, 4, static_cast<uint32_t>(r.start));
    PutLE(f, 25 + 14 * k, 4, static_cast<uint32_t>(r.duration));
    PutLE(f, 29 + 14 * k, 2, static_cast<uint16_t>(r.prizeRate));
  }
  return f;
}

Frame MatchTime(int32_t serverTime) {
  Frame f = NewFrame(kMatchTimeId);
  PutLE(f, 16, 4, static_cast<uint32_t>(serverTime));
  return f;
}

Frame MatchMine() {
  Frame f = NewFrame(kMatchMineId);
  f[16] = 0;
  return f;
}

Frame MatchSignUp(int32_t id, int32_t start, uint8_t result, uint16_t count, int32_t factor,
                  const std::string& textGbk) {
  Frame f = NewFrame(kMatchSignUpId);
  PutLE(f, 16, 4, static_cast<uint32_t>(id));
  PutLE(f, 20, 4, static_cast<uint32_t>(start));
  f[24] = result;
  PutLE(f, 25, 2, count);
  PutLE(f, 27, 4, static_cast<uint32_t>(factor));
  PutText(f, 31, 255 - 31, textGbk);
  return f;
}

Frame MatchSortPage(int32_t id, int32_t start, uint16_t first) {
  Frame f = NewFrame(kMatchSortId);
  PutLE(f, 16, 4, static_cast<uint32_t>(id));
  PutLE(f, 20, 4, static_cast<uint32_t>(start));
  PutLE(f, 24, 2, first);
  f[26] = 0;
  return f;
}

Frame MatchAutoSign(int32_t leadSeconds) {
  Frame f = NewFrame(kMatchAutoSignId);
  PutLE(f, 16, 4, static_cast<uint32_t>(leadSeconds));
  return f;
}

}  // namespace build

int32_t MatchRequestId(const Frame& f) {
  // Little-endian: the bytes 01 00 00 00 give 1, and values above INT32_MAX come out negative.
  return static_cast<int32_t>(static_cast<uint32_t>(f[16]) | static_cast<uint32_t>(f[17]) << 8 |
                              static_cast<uint32_t>(f[18]) << 16 |
                              static_cast<uint32_t>(f[19]) << 24);
}

int32_t Table::MatchNow() const {
  // Without a configured clock the time is 0; clamping keeps the value within the 32-bit fields of
  // the frames.
  const int64_t now = options_.match.now ? options_.match.now() : 0;
  return static_cast<int32_t>(std::clamp<int64_t>(now, 0, INT32_MAX));
}

void Table::SendMatchAnnouncement() {
  const MatchOptions& m = options_.match;
  if (!m.enabled) return;
  const int32_t now = MatchNow();
  // Cycle timers index matchRuns_ by position, so they are stopped before the list is rebuilt.
  StopMatchCycles();
  matchRuns_.clear();
  for (int32_t id : m.ids) {
    MatchRun r;
    r.id = id;
    // On the server's own clock the matches start one after the other.
    const int64_t step = m.run.enabled ? 0 : int64_t{kMatchStartStepSeconds} * matchRuns_.size();
    // Example: with now = 1000 and no match run, three ids start at 1120, 1180 and 1240; with a
    // match run the step is 0, so each match after the first starts at 1120.
    r.start = static_cast<int32_t>(
        std::min<int64_t>(int64_t{now} + kMatchStartLeadSeconds + step, INT32_MAX));
    // MatchRunFirstStart moves the first start only when a match run is configured.
    if (matchRuns_.empty()) r.start = MatchRunFirstStart(now, r.start);
    matchRuns_.push_back(r);
  }
  Log("match: announce " + m.url);
  // Session, direction and member level go out as 0; the cycles start after the time and sign-up
  // list have been sent.
  Send(build::MatchConfig(m.md5Hex, m.url, 0, 0, 0, m.roombase));
  Send(build::MatchList(matchRuns_));
  Send(build::MatchTime(now));
  Send(build::MatchMine());
  StartMatchCycles();
}

bool Table::OnMatchFrame(const ClientFrame& c, const Frame& f) {
  if (!options_.match.enabled) return false;
  // False hands any other message, or every message while matches are off, back to the caller.
  if (c.id != kMatchSignUpId && c.id != kMatchSortId && c.id != kMatchTimeId) return false;
  // Before the login, each of the three requests is refused but still counts as handled.
  if (phase_ == Phase::AwaitLogin) {
    Refuse(c, "not logged in");
    return true;
  }
  if (c.id == kMatchTimeId) {
    Send(build::MatchTime(MatchNow()));
    return true;
  }
  const int32_t id = MatchRequestId(f);
  const MatchRun* run = nullptr;
  size_t k = 0;
  // Every index is scanned, so with duplicate ids the last match with that id answers.
  for (size_t i = 0; i < matchRuns_.size(); ++i) {
    if (matchRuns_[i].id == id) {
      run = &matchRuns_[i];
      k = i;
    }
  }
  if (c.id == kMatchSortId) {
    if (run && SendMatchRunRanking(*run)) return true;
    // Without a running match run the page is empty; its start is that of the cycle's run under
    // way or its next start, or 0 for an unknown id.
    Send(build::MatchSortPage(id, run ? MatchCycleRankedStart(k) : 0, 1));
    return true;
  }
  Log("match: sign-up id=" + std::to_string(id));
  // An unknown id gets a failure with result 0 and start 0.
  if (!run) {
    Send(build::MatchSignUp(id, 0, 0, 0, 0, kSignUpFailed));
    return true;
  }
  // When the match run does not take the sign-up, the cycle records it (except for the first match
  // beside a match run) and the player is accepted for run->start.
  if (OnMatchRunSignUp(*run)) return true;
  OnMatchCycleSignUp(k);
  Send(build::MatchSignUp(id, run->start, 1, 1, 1, kSignedUp));
  return true;
}

}  // namespace qts
