#pragma once
// A client whose match list is shown, with the countdown step driven one
// step at a time on the fake clock.
#include <QLabel>
#include <QListWidget>

#include "desk/main_form.h"
#include "match/match_controls.h"
#include "match/match_fixture.h"
#include "match/time_texts.h"
#include "media/controls/inode_pic.h"
#include "platform/controls.h"

namespace qv::test {

// 2023-11-14 10:00:00 on the server's clock.
constexpr int32_t kT0 = 1699956000;

struct CountdownFixture : MatchFixture {
  CountdownFixture() {
    match.MatchConfigReady = true;
    match.G_MatchType = 1;
    match.initMatchUI();
    match.MatchListShown = true;
    f().ImgShowMatch->setEnabled(true);
    s().TimerBong->SetEnabled(false);  // each test steps by itself
    Drain();
  }
  MainForm& f() { return *c().mainForm; }
  MatchControls& ui() { return match.Ui(); }

  // The server time arrives now.
  void TimeIs(int32_t serverTime) {
    QByteArray frame = ServerFrame(CMD_MATCH_TIME);
    PutLE(frame, 16, static_cast<uint32_t>(serverTime));
    Dispatch(frame);
  }
  // The first step after a time message, then one step each `ms` later.
  void Step(int ms = 0) {
    if (ms > 0) clock.SleepMs(ms);
    match.refreshLeftTime();
  }
  QString Start(int32_t t) const { return TimeNumToStr(t, 1, match.G_MatchType); }

  // A current match, listed too, with its run starting at `start`.
  CurMatchRec Run(int32_t id, int32_t start, int32_t duration, uint8_t cp, uint8_t cm) const {
    CurMatchRec r;
    r.CId = id;
    r.StratTime = Start(start);
    r.Duration = duration;
    r.CPstate = cp;
    r.CMstate = cm;
    r.SignNum = 3;
    return r;
  }
  void SetRuns(const std::vector<CurMatchRec>& runs) {
    match.CurMatch.assign(1, CurMatchRec{});
    match.CurMatch.insert(match.CurMatch.end(), runs.begin(), runs.end());
    match.CurMatchNum = static_cast<int16_t>(runs.size());
    match.CurMatchShow = match.CurMatch;
    match.CurMatchShowNum = match.CurMatchNum;
  }

  // The frames queued for the server since the last call.
  std::vector<Frame> Drain() {
    std::vector<Frame> out;
    Frame frame;
    while (s().TakeSendFrame(frame)) out.push_back(frame);
    return out;
  }
  static int32_t CIdOf(const Frame& frame) {
    return static_cast<int32_t>(frame[16] | frame[17] << 8 | frame[18] << 16 |
                                static_cast<uint32_t>(frame[19]) << 24);
  }
};

}  // namespace qv::test
