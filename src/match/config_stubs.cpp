// Stand-ins until the configuration file and its download are built.
#include "match/match.h"

namespace qv {

bool Match::GetAllMatch() { return false; }
bool Match::GetMatchFileName() { return false; }
bool Match::checkMd5() { return false; }
void Match::OnMatchConfig(const Frame&) {}
void Match::OnConfigDownloaded(int, bool, const QString&) {}

}  // namespace qv
