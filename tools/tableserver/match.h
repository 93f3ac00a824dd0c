#pragma once
// Matches at the table: after the login the server announces a match
// configuration (message 80: its address and digest), the current matches
// (82), the server time (81) and the player's sign-ups (74, none). It answers
// a sign-up (72), a time request (81) and a ranking request (79, an empty page).
// Every match keeps running on the server's clock (match_cycle.cpp; beside a
// match run, every match but the run's): the lead of the automatic sign-up
// (90, only without a match run), each start (75 kind 1) with the next start a
// few minutes after the run (83), and the end of a run the player signed up
// for (75 kind 3).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "match_run.h"
#include "scheduler.h"
#include "wire.h"

namespace qts {

constexpr int kMatchSignUpId = 72;
constexpr int kMatchMineId = 74;
constexpr int kMatchSortId = 79;
constexpr int kMatchConfigId = 80;
constexpr int kMatchTimeId = 81;
constexpr int kMatchListId = 82;
constexpr int kMatchAutoSignId = 90;
constexpr int kMatchStartLeadSeconds = 120;
constexpr int kMatchDurationSeconds = 600;
// Without a match run: each further match starts this much after the one
// before it, the client signs up by itself this long before a start, and a
// run's next start comes kMatchStartLeadSeconds after its end.
constexpr int kMatchStartStepSeconds = 60;
constexpr int kMatchAutoSignLeadSeconds = 60;
// Entries message 82 carries: the client reads 18, but the 18th would run
// into the sequence bytes 260..261 that every frame of this server carries.
constexpr int kMatchListMax = 17;
constexpr size_t kMatchUrlMax = 208;  // bytes 48..255 of message 80

// One run of a match as message 82 lists it.
struct MatchRun {
  int32_t id = 0;
  int32_t start = 0;
  int32_t duration = kMatchDurationSeconds;
  int16_t prizeRate = 1;
};

// A match running on the server's clock (without a match run): the start
// announced next and the run under way.
struct MatchCycle {
  int32_t running = 0;           // start of the run under way; 0: none
  bool signedUp = false;         // the player signed up for the announced start
  bool runningSignedUp = false;  // ... and for the run under way
  Scheduler::Id timer = 0;       // the next start or end
};

struct MatchOptions {
  bool enabled = false;
  std::string url;           // the configuration's address, sent verbatim (Latin-1)
  std::string md5Hex;        // the announced digest
  std::vector<int32_t> ids;  // the configured matches, in file order
  uint32_t roombase = 0;     // 0: the client keeps its own
  // The server's clock: seconds since 1970-01-01 00:00:00 in its own zone.
  std::function<int64_t()> now;
  MatchRunOptions run;  // a short run of the first match (match_run.cpp)
};

// The match ids of a configuration file's "matchinfo" section (m1..mK), read
// from the raw bytes: ids are ASCII, and GBK never puts '<', '>' or '"' in
// the second byte of a pair. False when the section or an entry is missing.
bool ReadMatchIds(const std::string& xmlBytes, std::vector<int32_t>& ids);
// The attribute `name` of match mK (k from 1) in the "matchinfo" section.
bool ReadMatchAttribute(const std::string& xmlBytes, int k, const std::string& name,
                        std::string& value);
// Lower-case hexadecimal MD5 of the bytes.
std::string Md5Hex(const std::string& bytes);

namespace build {
// 80: the digest at 16..47, the address from 48 ending in a 0 byte, then
// session, direction, member level and the room base (32-bit LE).
Frame MatchConfig(const std::string& md5Hex, const std::string& url, uint8_t session,
                  uint8_t direction, uint8_t vip, uint32_t roombase);
// 82: the count at 16, 14 bytes an entry from 17 (id, start, duration, prize rate).
Frame MatchList(const std::vector<MatchRun>& runs);
// 81: the server time at 16.
Frame MatchTime(int32_t serverTime);
// 74: the count at 16, 9 bytes an entry from 17 (id, start, state); here none.
Frame MatchMine();
// 72: id, start, result (1 accepted), entrants (16-bit), factor, text from 31.
Frame MatchSignUp(int32_t id, int32_t start, uint8_t result, uint16_t count, int32_t factor,
                  const std::string& textGbk);
// 79: id, start, the first rank (16-bit) and the rows (none here).
Frame MatchSortPage(int32_t id, int32_t start, uint16_t first);
// 90: the lead of the client's automatic sign-up, in seconds.
Frame MatchAutoSign(int32_t leadSeconds);
}  // namespace build

// The client's sign-up and ranking requests name the run by its id at 16..19.
int32_t MatchRequestId(const Frame& f);

}  // namespace qts
