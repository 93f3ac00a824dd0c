#pragma once
// A client with laid-out match panels and one current match whose run is
// under way, the placing and ranking frames as the server sends them, and
// the ranking requests the client sent.
#include <QLabel>
#include <QListWidget>
#include <vector>

#include "desk/main_form.h"
#include "match/match_controls.h"
#include "match/match_fixture.h"
#include "match/time_texts.h"
#include "platform/controls.h"

namespace qv::test {

struct RankingFixture : MatchFixture {
  static constexpr int32_t kId = 7;
  static constexpr int32_t kStart = 29000;  // "08:03:20"

  MainForm& f = *c().mainForm;
  MatchControls& u = match.Ui();

  RankingFixture() {
    match.initMatchUI();
    match.MatchConfigReady = true;
    match.G_MatchType = 1;
    CurMatchRec run;
    run.CId = kId;
    run.StratTime = TimeNumToStr(kStart, 1, 1);
    run.SortTime = QStringLiteral("排名时间 08:30");
    run.CMstate = 1;
    run.SignNum = 20;
    run.PrizeList.Resize(1);
    match.CurMatch.assign(2, CurMatchRec{});
    match.CurMatch[1] = run;
    match.CurMatchNum = 1;
    c().game.Detail[0].username = QStringLiteral("自己");
    Drain();
    seenSent = socket.sent.size();
  }

  CurMatchRec& Run() { return match.CurMatch[1]; }

  // A ranking of n ranks: rank k is "p<k>" with 1000 - 10k points.
  static std::vector<MatchSortRow> Ranks(int n) {
    std::vector<MatchSortRow> rows(static_cast<std::size_t>(n) + 1);
    for (int k = 1; k <= n; ++k)
      rows[static_cast<std::size_t>(k)] = {QStringLiteral("p%1").arg(k), 1000 - 10 * k};
    return rows;
  }

  // 77 or 78: match, start, place, score.
  static QByteArray FramePlace(int id, int32_t match, int32_t start, uint32_t place,
                               uint32_t score) {
    QByteArray fr = ServerFrame(id);
    PutLE(fr, 16, static_cast<uint32_t>(match));
    PutLE(fr, 20, static_cast<uint32_t>(start));
    PutLE(fr, 24, place);
    PutLE(fr, 28, score);
    return fr;
  }

  struct Row {
    QString nick;
    uint32_t score = 0;
  };
  // 79: the count is written as given; at most the six rows the frame holds.
  static QByteArray Frame79(int32_t match, int32_t start, uint32_t first,
                            const std::vector<Row>& rows, int count = -1) {
    QByteArray fr = ServerFrame(CMD_MATCH_SORT);
    PutLE(fr, 16, static_cast<uint32_t>(match));
    PutLE(fr, 20, static_cast<uint32_t>(start));
    PutLE(fr, 24, first, 2);
    PutLE(fr, 26, static_cast<uint32_t>(count < 0 ? static_cast<int>(rows.size()) : count), 2);
    for (int j = 0; j < static_cast<int>(rows.size()) && j < 6; ++j) {
      PutBytes(fr, 28 + 36 * j, gbk::Encode(rows[static_cast<std::size_t>(j)].nick));
      PutLE(fr, 60 + 36 * j, rows[static_cast<std::size_t>(j)].score);
    }
    return fr;
  }
  // A page of n rows from rank first, named and scored as Ranks names them.
  static QByteArray Page79(uint32_t first, int n) {
    std::vector<Row> rows;
    for (int j = 0; j < n; ++j) {
      const int k = static_cast<int>(first) + j;
      rows.push_back({QStringLiteral("p%1").arg(k), static_cast<uint32_t>(1000 - 10 * k)});
    }
    return Frame79(kId, kStart, first, rows);
  }

  // The match ids of the ranking requests (79) sent since the last call,
  // whether still queued or already written to the socket.
  std::vector<int32_t> Requests79() {
    std::vector<int32_t> ids;
    auto take = [&](const uint8_t* b) {
      if (b[3] != CMD_MATCH_SORT) return;
      ids.push_back(static_cast<int32_t>(b[16] | b[17] << 8 | b[18] << 16 |
                                         static_cast<uint32_t>(b[19]) << 24));
    };
    for (; seenSent < socket.sent.size(); ++seenSent)
      take(reinterpret_cast<const uint8_t*>(socket.sent[seenSent].constData()));
    Frame fr;
    while (s().TakeSendFrame(fr)) take(fr.data());
    return ids;
  }
  void Drain() {
    Frame fr;
    while (s().TakeSendFrame(fr)) {
    }
  }

  // The drawn ranking page: rank texts in order.
  std::vector<QString> DrawnRanks() const {
    std::vector<QString> out;
    const std::vector<SortPaintItem>& items = match.Ui().sortPaint;
    for (std::size_t k = 3; k < items.size(); k += 3) out.push_back(items[k].text);
    return out;
  }
  static QString Tag(const QWidget* w) { return w->property("Tag").toString(); }
  static void SetTag(QWidget* w, const QString& t) { w->setProperty("Tag", t); }

  std::size_t seenSent = 0;
};

}  // namespace qv::test
