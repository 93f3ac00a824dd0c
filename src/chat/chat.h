#pragma once
// Chat: speech bubbles, system messages and emoticons.
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "desk/context.h"
#include "session/session.h"

namespace qv {

class TalkForm;
class HuifuForm;
class frmBiaoqing;
class frmSpeakBox;
class ucAniGIF;

// Deletes the chat's own windows where their types are known, so that the
// Chat holding them can be built where they are not.
struct ChatWindowDeleter {
  void operator()(HuifuForm* w) const;
  void operator()(frmBiaoqing* w) const;
  void operator()(frmSpeakBox* w) const;
};

class Chat {
 public:
  struct Deps : Context {
    Session& session;
  };
  explicit Chat(const Deps& d) : c(d) {}
  ~Chat();
  Chat(const Chat&) = delete;
  Chat& operator=(const Chat&) = delete;
  void AddSysMsg(const QString& text);
  // Hides or unloads every open speech-bubble window.
  void HideSpeakBoxes();
  void UnloadSpeakBoxes();
  // Unload the history, quick-phrase and emoticon windows (the next use
  // creates them afresh).
  void UnloadTalk();
  void UnloadHuifu();
  void UnloadBiaoqing();
  // Empties the chat history window's list.
  void ClearHistory();
  // The chat history window: whether it shows, shown topmost at a place of
  // the screen, hidden.
  bool TalkVisible() const;
  void ShowTalkWindow(int left, int top);
  void HideTalkWindow();
  // Hides the quick-phrase and emoticon windows.
  void HideQuickPhrases();
  void HideEmoticons();
  // Hides the notice bar.
  void HideNoticeBar();

  // ---- Typed chat ----
  // The chat box's colours, font and length.
  void SetUpChatBox();
  // A key in the chat box (13 Enter, 8 Backspace, any other code for the rest).
  void Chat_KeyPress(int key);
  // The chat box's text changed.
  void Chat_Change();
  // The caret or the selection of the chat box moved: while a whisper is
  // pending they stay after its prefix, so typing never breaks the prefix
  // apart (a broken prefix would send the whisper as public chat).
  void KeepCaretAfterPrefix();
  // Fills SendChatText and the record of a typed message 19 from the box's
  // text: public or, with a whisper pending, to its seat. False when nothing
  // is to go (an empty box, or one of blanks alone).
  bool ComposeTypedChat(const QString& box, CmdInfo& info);
  QString ChatTextBeforeKey;  // the box before a Backspace into the whisper
  bool ChatCutPrefix = false;

  // ---- History and system messages ----
  // The history window, created hidden on first reference.
  TalkForm& Talk();
  // The chat label toggles the history window.
  void Lbchat_Click();
  // A line into the history in pieces of width columns, scrolled to the end.
  void AddHistory(const QString& text, int width);
  // A line into the two-line message display: the newer line gives way.
  void PutSysmsgLine(const QString& line);
  // The history keeps its newest lines once it holds more than this many.
  static constexpr int kHistoryLimit = 100;
  void TrimHistory();

  // ---- Received chat ----
  // Handles the chat frame now in the session's Msg and Rinfo.
  void ReceiveChat();
  // Frames the props plug-in sent through the chat (marker 272 or 260).
  std::function<void(Frame&)> onPluginFrame;
  // A quick phrase's voice and bubble, and an emoticon box, for a seat.
  void PlayChatPhrase(int16_t seat, int16_t kind, int16_t number, bool focus);
  bool ShowChatEmoticon(int16_t seat, int16_t number);
  // The receipt calls these; they call the two above unless replaced (tests watch here).
  std::function<void(int16_t, int16_t, int16_t, bool)> playPhrase =
      [this](int16_t seat, int16_t kind, int16_t number, bool focus) {
        PlayChatPhrase(seat, kind, number, focus);
      };
  std::function<bool(int16_t, int16_t)> showEmoticon = [this](int16_t seat, int16_t number) {
    return ShowChatEmoticon(seat, number);
  };
  // ---- Quick phrases ----
  // The window, created hidden with its lists on the first reference.
  HuifuForm& huifu();
  bool HuifuLoaded() const { return huifu_ != nullptr; }
  std::function<void(HuifuForm&)> onHuifuLoaded;  // wires its controls
  void imgword2_Click();
  void imgword2_MouseMove();
  void Picture1_Click();
  void Picture2_Click();
  void Picture1_MouseMove();
  void Picture2_MouseMove();
  void Label1_Click();
  // A double-click on an entry of list 1 (voices) or 2 (texts) sends it.
  void List1_DblClick();
  void List2_DblClick();
  // The pointer on the bare table: the phrase tabs lose their hover pictures.
  // The word buttons keep theirs until the location strip beside them.
  void Pic1_MouseMove();
  // Phrase number (1..) of list kind 1 or 2; "" for anything else.
  QString PhraseText(int16_t kind, int16_t number);

  // ---- Speech bubbles ----
  // Creates, parks and shows a seat's bubble window unless it has one.
  void ShowSpeakBox(int16_t seat);
  frmSpeakBox* SpeakBox(int16_t seat) const;  // by its tag; null when none
  std::vector<frmSpeakBox*> SpeakBoxes() const;

  // ---- Emoticons ----
  frmBiaoqing& Biaoqing();  // created hidden on the first reference
  bool BiaoqingLoaded() const { return picker_ != nullptr; }
  std::function<void(frmBiaoqing&)> onBiaoqingLoaded;
  void imgword1_Click();
  void imgword1_MouseMove();
  void Cmd_Dnp_Click();
  void Cmd_Dpp_Click();
  void Cmd_Dpp_MouseMove();
  void Cmd_Dnp_MouseMove();
  void Pic_dynamicBQ_MouseMove();
  void ucAni_DBQ_Click(int16_t cell);
  CheckedArray<int16_t, 0, 1> BiaoqingPage{};
  // The animation in a seat's emoticon box on the table (created on first use).
  ucAniGIF& EmoticonBox(int16_t seat);
  // Empties the four emoticon boxes (the main loop, 3 s after the last one).
  void ClearEmoticonBoxes();

 private:
  void TalkKey(int key);
  Deps c;
  TalkForm* talk_ = nullptr;
  std::unique_ptr<HuifuForm, ChatWindowDeleter> huifu_;
  std::vector<std::unique_ptr<frmSpeakBox, ChatWindowDeleter>> speakBoxes_;
  std::unique_ptr<frmBiaoqing, ChatWindowDeleter> picker_;
  CheckedArray<QPointer<ucAniGIF>, 0, 3> emoticonGifs_{};
  void SendPhrase(int16_t kind);
  void LoadPickerPage(int16_t page);
  void LayOutEmoticonBoxes();
};

// The chat line with the unwanted words of a fixed list removed, in the
// list's order, each in one pass.
QString FilterChat(QString text);
// The box's text without the whisper prefix where it stands; the text
// unchanged when the prefix is not in it.
QString CutWhisperPrefix(const QString& text, const QString& prefix);

}  // namespace qv
