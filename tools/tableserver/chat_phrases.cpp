/*
 * Reads one section of an INI text into a numbered phrase list, and builds the chat text a client
 * sends for a phrase. LoadPhraseList reads the whole file as raw bytes and hands them to
 * PhraseList, which keeps only key=value lines inside the named section. SaidText joins nickname,
 * the fixed prefix and the phrase, then cuts the result at a character boundary.
 */
#include "chat_phrases.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>

namespace qts {

namespace {

constexpr size_t kTextBytes = 200;               // the frame's text field
constexpr size_t kTextChars = 100;               // what a client sends at most
const std::string kSaid = "\xCB\xB5\xB5\xC0: ";  // 说道:

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  const size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

}  // namespace

std::vector<std::string> PhraseList(const std::string& iniBytes, const std::string& section) {
  std::istringstream in(iniBytes);
  std::string line;
  bool inSection = false;
  int num = 0;
  std::vector<std::pair<int, std::string>> lines;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == ';') continue;
    if (line.front() == '[') {
      inSection = line == "[" + section + "]";
      continue;
    }
    if (!inSection) continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = Trim(line.substr(0, eq));
    // The value keeps any spaces right after '='; the end of the line was already trimmed.
    const std::string value = line.substr(eq + 1);
    int n = 0;
    // A key counts as a line number only when from_chars consumes all of it: "3" does, while "3a"
    // and "num" do not.
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
    if (key == "num") {
      std::from_chars(value.data(), value.data() + value.size(), num);
    } else if (ec == std::errc() && end == key.data() + key.size()) {
      lines.emplace_back(n, value);
    }
  }
  // A phrase number travels in one byte.
  if (num <= 0 || num > 255) return {};
  std::vector<std::string> phrases(static_cast<size_t>(num));
  for (const auto& [n, text] : lines) {
    // Numbers outside 1..num are dropped, and a repeated number keeps the later text because it
    // overwrites the earlier one.
    if (n >= 1 && n <= num) phrases[static_cast<size_t>(n - 1)] = text;
  }
  return phrases;
}

std::vector<std::string> LoadPhraseList(const std::string& path, const std::string& section) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return {};
  const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return PhraseList(bytes, section);
}

std::string SaidText(const std::string& nicknameGbk, const std::string& phraseGbk) {
  const std::string whole = nicknameGbk + kSaid + phraseGbk;
  size_t at = 0, chars = 0;
  while (at < whole.size() && chars < kTextChars) {
    // A byte of 0x80 or above starts a two-byte character, so the cut never falls inside one. The
    // loop stops at 100 characters or 200 bytes, whichever comes first, and a final lead byte
    // without its partner is dropped.
    const size_t n = static_cast<uint8_t>(whole[at]) >= 0x80 ? 2 : 1;
    if (at + n > kTextBytes || at + n > whole.size()) break;
    at += n;
    ++chars;
  }
  return whole.substr(0, at);
}

}  // namespace qts
