// Decoding of the user record that message 20 carries, and its clearing.
#include "game/user_detail.h"
#include "protocol/received_records.h"

namespace qv {

// Every decoded field is copied except voiceSex, watchFlag and showFaces, which keep whatever the
// record already held.
void ParseDetailInfo(UserDetail& d, const Frame& f) {
  const msg::UserInfo u = msg::UserInfo::Decode(f);
  d.uid = u.account;
  d.username = u.nickname;
  // An empty picture name falls back to m1, so the seat gets an avatar name to load.
  d.pic = u.picture.isEmpty() ? QStringLiteral("m1") : u.picture;
  d.sex = u.sex;
  d.location = u.location;
  d.points = u.points;
  d.memberLevel = u.memberLevel;
  d.gold = u.gold;
  d.roomCode = u.roomCode;
  d.levelTitle = u.levelTitle;
  d.loginCount = u.loginCount;
  d.dropCount = u.dropCount;
  d.winCount = u.winCount;
  d.loseCount = u.loseCount;
  d.tag = u.tag;
  d.voice1 = u.voice1;
  d.voice2 = u.voice2;
  d.userId = u.userId;
  d.vip = u.vip;
}

// voiceSex, watchFlag and showFaces also stay. pic ends up empty, not m1, until the next
// ParseDetailInfo fills it.
void ClearSeatFields(UserDetail& d) {
  d.username.clear();
  d.pic.clear();
  d.sex = 0;
  d.location.clear();
  d.points = d.memberLevel = d.gold = d.roomCode = 0;
  d.levelTitle.clear();
  d.loginCount = d.dropCount = d.winCount = d.loseCount = 0;
  d.vip = 0;
}

}  // namespace qv
