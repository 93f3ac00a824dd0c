#pragma once
// The quick phrases of chat.ini, which the bots say. The file is GBK with
// sections [Phrase1] and [Phrase2], each with num=N and the lines 1=..N=.
#include <string>
#include <vector>

namespace qts {

// The phrases of one section, GBK bytes, in order; a line that is missing
// stays empty so the numbers keep their places. Empty when the section is.
std::vector<std::string> PhraseList(const std::string& iniBytes, const std::string& section);
// The same from a file; empty when it cannot be read.
std::vector<std::string> LoadPhraseList(const std::string& path, const std::string& section);

// What a client writes for a phrase: its nickname, "说道: " and the phrase,
// all GBK, cut to whole characters within the frame's text field.
std::string SaidText(const std::string& nicknameGbk, const std::string& phraseGbk);

}  // namespace qts
