// What a received phrase or emoticon does at the sender's seat: a bubble and
// a voice, or an animation in the seat's emoticon box.
#include <QLineEdit>

#include "chat/chat.h"
#include "chat/emoticon_picker.h"
#include "chat/quick_phrases.h"
#include "chat/speak_box.h"
#include "desk/main_form.h"
#include "media/gif/uc_ani_gif.h"
#include "platform/controls.h"
#include "platform/scale.h"

namespace qv {

namespace {
const QString kGif = QStringLiteral("GIF");
// The emoticon boxes per relative seat, in design pixels.
constexpr int kBoxes[4][2] = {{510, 441}, {197, 341}, {452, 165}, {752, 262}};
constexpr int kBoxSize = 65;
}  // namespace

// Defined where all three window headers are included, so each delete sees a complete type.
void ChatWindowDeleter::operator()(HuifuForm* w) const { delete w; }
void ChatWindowDeleter::operator()(frmBiaoqing* w) const { delete w; }
void ChatWindowDeleter::operator()(frmSpeakBox* w) const { delete w; }

// Nothing happens for a seat outside 0 to 3, a phrase PhraseText cannot find, or a minimized or
// maximized main window; the voice still plays when SpeakBox returns no box.
void Chat::PlayChatPhrase(int16_t seat, int16_t kind, int16_t number, bool focus) {
  if (seat < 0 || seat > 3) return;
  const QString phrase = PhraseText(kind, number);
  MainForm& f = *c.mainForm;
  if (phrase.isEmpty() || (f.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) return;
  ShowSpeakBox(seat);
  if (focus) f.Chat->setFocus();
  if (frmSpeakBox* box = SpeakBox(seat)) {
    box->showMe(seat, phrase, 210, 8, 4, 2000);
    box->show();
  }
  if (!c.media.VoiceOn) return;
  // Kind 2 uses "0020" and any other kind "0010", then the number unpadded: kind 1, number 5 gives
  // "00105"; the voice code is the sender seat's, and it plays on that seat's channel.
  const QString code = QString::fromLatin1(kind == 2 ? "0020" : "0010") + QString::number(number);
  const QString file = PhraseVoiceFile(c.media.VoicePath, c.game.Detail[seat], code);
  if (!file.isEmpty()) c.media.PlayChannelSound(file, seat);
}

// Made on first use as a mouse-transparent child of the seat's box; the QPointer goes null if the
// animation is destroyed, and the next call makes a new one.
ucAniGIF& Chat::EmoticonBox(int16_t seat) {
  QPointer<ucAniGIF>& gif = emoticonGifs_[seat];
  if (!gif) {
    PictureCtl* box = c.mainForm->ucAni_BBQS[seat];
    gif = new ucAniGIF(*c.svc.clock, box);
    gif->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  // The animation fills its box as the box is laid out.
  gif->setGeometry(c.mainForm->ucAni_BBQS[seat]->rect());
  return *gif;
}

void Chat::LayOutEmoticonBoxes() {
  const Scale sc{c.session.ScaleX, c.session.ScaleY};
  for (int seat = 0; seat <= 3; ++seat) {
    PictureCtl* box = c.mainForm->ucAni_BBQS[seat];
    // Design positions go through Scale; raising keeps each box on top.
    sc.Geometry(box, kBoxes[seat][0], kBoxes[seat][1], kBoxSize, kBoxSize);
    box->raise();
    if (emoticonGifs_[seat]) emoticonGifs_[seat]->setGeometry(box->rect());
  }
}

bool Chat::ShowChatEmoticon(int16_t seat, int16_t number) {
  LayOutEmoticonBoxes();
  // Layout runs before the check, so even a rejected call re-lays the boxes.
  if (number < 1 || number > kEmoticonCount || seat < 0 || seat > 3) return false;
  ucAniGIF& gif = EmoticonBox(seat);
  c.mainForm->ucAni_BBQS[seat]->show();
  gif.show();
  gif.LoadAnimatedGIF_Array(Media::ResourceBytes(kDbqGifBase + number, kGif));
  c.game.DBQS_flag = true;
  c.game.DBQS_Num = 0;
  return true;
}

// Only the animations are emptied and hidden; the seat boxes keep their visibility.
void Chat::ClearEmoticonBoxes() {
  for (int seat = 0; seat <= 3; ++seat) {
    if (!emoticonGifs_[seat]) continue;
    emoticonGifs_[seat]->LoadAnimatedGIF_Array(QByteArray());
    emoticonGifs_[seat]->hide();
  }
}

}  // namespace qv
