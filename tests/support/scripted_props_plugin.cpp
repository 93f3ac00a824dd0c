/*
 * Each plug-in call goes through Record, which adds a "name(args)" string to calls and then runs
 * onCall. Results come from the public fields, which the test sets beforehand. The Queue methods
 * add Outputs to the back of the queue, and GetSendBuff takes them from the front. CheckSendBuff
 * only counts polls and reports how many outputs are queued, so a client that polls and then
 * drains follows the script. Nothing is kept between calls except calls, polls, frames, the user
 * fields and the two queues.
 */
#include "support/scripted_props_plugin.h"

#include <utility>

namespace qv::test {

namespace {
// Booleans show as 1 or 0, so the recorded strings stay short and easy to compare.
QString B(bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); }
}  // namespace

void ScriptedPropsPlugin::Record(const QString& call) {
  calls << call;
  // The call is stored before onCall runs, so a callback that throws or ends the plug-in still
  // leaves its own call in calls.
  if (onCall) onCall(call);
}

int ScriptedPropsPlugin::Count(const QString& prefix) const {
  int n = 0;
  // A prefix with its opening bracket and an argument, such as "rec_state(2,", matches only that
  // kind; "InitExit" matches every InitExit call.
  for (const QString& call : calls)
    if (call.startsWith(prefix)) ++n;
  return n;
}

void ScriptedPropsPlugin::QueueText(const QString& text) {
  Output o;
  o.kind = 0;
  o.text = text;
  outputs.push_back(std::move(o));
}

void ScriptedPropsPlugin::QueueLabel(const QString& text, std::vector<int32_t> args,
                                     std::array<int32_t, 5> style) {
  Output o;
  o.kind = 1;
  o.text = text;
  o.args = std::move(args);
  o.style = style;
  outputs.push_back(std::move(o));
}

void ScriptedPropsPlugin::QueueFrame(std::vector<uint8_t> frame) {
  Output o;
  o.kind = 2;
  o.frame = std::move(frame);
  outputs.push_back(std::move(o));
}

// Only the kind and text are set; frame and args stay empty and style stays all zero.
void ScriptedPropsPlugin::QueueNumber(int16_t kind, const QString& text) {
  Output o;
  o.kind = kind;
  o.text = text;
  outputs.push_back(std::move(o));
}

bool ScriptedPropsPlugin::Initdll(QString& u, QString& cred, const QString& dll, QWidget* window,
                                  const QString& key, int16_t& scale, int16_t& param) {
  user = u;
  credential = cred;
  mainWindow = window;
  // The first arg fills %1 and %2 with dll and key, then scale and param fill %3 and %4. The user
  // name and credential never appear in the string.
  Record(QStringLiteral("Initdll(%1,%2,%3,%4)").arg(dll, key).arg(scale).arg(param));
  return initdll;
}

bool ScriptedPropsPlugin::GetBaoInfo(std::array<std::array<int32_t, 2>, 15>& baoPos,
                                     std::array<int32_t, 2>& baoCenter,
                                     std::array<std::array<int32_t, 2>, 4>& seatPos,
                                     std::array<int32_t, 2>& labelPos,
                                     std::array<int16_t, 2>& aniTiming, QPixmap& baoPic,
                                     std::array<int32_t, 2>& baoSize, QPixmap& prizePic,
                                     std::array<int32_t, 2>& prizeSize) {
  Record(QStringLiteral("GetBaoInfo()"));
  // The layout is copied out even when baoInfo is false, so a failing call still overwrites the
  // caller's arrays.
  baoPos = bao.baoPos;
  baoCenter = bao.baoCenter;
  seatPos = bao.seatPos;
  labelPos = bao.labelPos;
  aniTiming = bao.aniTiming;
  baoPic = bao.baoPic;
  baoSize = bao.baoSize;
  prizePic = bao.prizePic;
  prizeSize = bao.prizeSize;
  return baoInfo;
}

bool ScriptedPropsPlugin::SetUserinfo(QString& nickname, QString& seatName, int16_t seatBit,
                                      int16_t view, bool balance, uint8_t& sex, QString& tag,
                                      QString& avatar) {
  Record(QStringLiteral("SetUserinfo(%1,%2,%3,%4,%5,%6,%7,%8)")
             .arg(nickname, seatName)
             .arg(seatBit)
             .arg(view)
             .arg(B(balance))
             .arg(sex)
             .arg(tag, avatar));
  return userinfo;
}

void ScriptedPropsPlugin::rec_state(int16_t kind, bool value, int16_t view) {
  Record(QStringLiteral("rec_state(%1,%2,%3)").arg(kind).arg(B(value)).arg(view));
}

void ScriptedPropsPlugin::InitShowNext(bool newHand) {
  Record(QStringLiteral("InitShowNext(%1)").arg(B(newHand)));
}

void ScriptedPropsPlugin::Rec_MSG(PropFrame& frame) {
  // The frame is stored before it is recorded, so onCall can already read it from frames.
  frames.push_back(frame);
  Record(QStringLiteral("Rec_MSG(%1)").arg(frame[3]));
}

int16_t ScriptedPropsPlugin::CheckSendBuff() {
  // This call is not recorded, so the per-tick polling does not flood calls.
  ++polls;
  return static_cast<int16_t>(outputs.size());
}

void ScriptedPropsPlugin::GetSendBuff(QPixmap& picture, QString& text, std::vector<uint8_t>& frame,
                                      int16_t& kind, std::vector<int32_t>& args,
                                      std::array<int32_t, 5>& style) {
  // When the queue is empty, every output parameter keeps the caller's value, but the call is
  // still recorded.
  if (!outputs.empty()) {
    Output o = std::move(outputs.front());
    outputs.pop_front();
    picture = o.picture;
    text = o.text;
    frame = o.frame;
    kind = o.kind;
    args = o.args;
    style = o.style;
  }
  Record(QStringLiteral("GetSendBuff()"));
}

void ScriptedPropsPlugin::SetKeyDown(int16_t& key) {
  Record(QStringLiteral("SetKeyDown(%1)").arg(key));
}

void ScriptedPropsPlugin::setbankstate(int16_t state) {
  Record(QStringLiteral("setbankstate(%1)").arg(state));
}

void ScriptedPropsPlugin::FixBuffPos() { Record(QStringLiteral("FixBuffPos()")); }

bool ScriptedPropsPlugin::ShowQvVideo(int16_t view, bool show, int16_t mode) {
  Record(QStringLiteral("ShowQvVideo(%1,%2,%3)").arg(view).arg(B(show)).arg(mode));
  return videoShown;
}

bool ScriptedPropsPlugin::ClearUser(int16_t view) {
  Record(QStringLiteral("ClearUser(%1)").arg(view));
  // ClearUser always succeeds here, whatever the script says.
  return true;
}

void ScriptedPropsPlugin::Ainit(const QString& file) {
  Record(QStringLiteral("Ainit(%1)").arg(file));
}

void ScriptedPropsPlugin::InitShowEnd() { Record(QStringLiteral("InitShowEnd()")); }

int16_t ScriptedPropsPlugin::GetScoreInfo(std::array<QString, 4>& str, std::array<double, 4>& num,
                                          std::array<std::array<QString, 4>, 2>& text) {
  int16_t answer = 0;
  // Answers are used up in order. With scoreAnswers {2,1}, the first call returns 2 and leaves the
  // arrays alone; the second returns 1 and copies score; every call after that returns 0.
  if (!scoreAnswers.empty()) {
    answer = scoreAnswers.front();
    scoreAnswers.pop_front();
  }
  if (answer == 1) {
    str = score.str;
    num = score.num;
    text = score.text;
  }
  Record(QStringLiteral("GetScoreInfo()"));
  return answer;
}

void ScriptedPropsPlugin::ShowGif(int16_t which, bool start) {
  Record(QStringLiteral("ShowGif(%1,%2)").arg(which).arg(B(start)));
}

void ScriptedPropsPlugin::UpdataMyProp(bool on) {
  Record(QStringLiteral("UpdataMyProp(%1)").arg(B(on)));
}

void ScriptedPropsPlugin::InitExit(int16_t& mode) {
  Record(QStringLiteral("InitExit(%1)").arg(mode));
}

}  // namespace qv::test
