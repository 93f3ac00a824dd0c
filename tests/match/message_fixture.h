#pragma once
// A client with a read configuration and a shown match list, for the match
// messages: the current matches come by message 82 as the server sends them.
#include <QListWidget>
#include <QStringList>
#include <vector>

#include "chat/chat.h"
#include "chat/talk_form.h"
#include "match/match_controls.h"
#include "match/match_fixture.h"
#include "media/controls/move_word.h"
#include "protocol/match_frames.h"

namespace qv::test {

struct MessageTable : MatchFixture {
  MessageTable() {
    match.Md5_Server = QStringLiteral("0123456789abcdef0123456789abcdef");
    match.MatchUrl = QStringLiteral("http://h/m.xml");
    match.MatchConfigReady = true;
    match.MatchConfigParsed = true;
    match.MatchListShown = true;
    match.G_MatchType = 1;  // start texts read "hh:mm:ss"
  }

  template <typename Message>
  void Send(const Message& m) {
    Dispatch(BuildFrame(m));
  }

  // The current match `id` starting at `start` (seconds), 600 s long.
  CurMatchRec& Run(int32_t id, int32_t start) {
    Dispatch(Frame82({{id, start, 600, 1}}));
    return match.CurMatch.at(1);
  }

  // Lines of the chat history so far; Mark() and Since() give what a step added.
  int Mark() { return c().chat.Talk().Text1->count(); }
  QString Since(int mark) {
    const QListWidget& list = *c().chat.Talk().Text1;
    QString out;
    for (int i = mark; i < list.count(); ++i) out += list.item(i)->text().mid(1);
    return out;
  }

  QStringList BannerTexts() {
    QStringList out;
    for (const moveWord::BannerItem& item : match.Ui().moveWord1->Queued()) out << item.text;
    return out;
  }
};

}  // namespace qv::test
