// The emoticon picker: its pages, and sending an emoticon, which costs gold
// and is held back for 7 seconds after the last accepted click.
#include "chat/emoticon_picker.h"

#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "chat/chat.h"
#include "chat/quick_phrases.h"
#include "desk/main_form.h"
#include "media/gif/uc_ani_gif.h"
#include "media/media.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/plain_text.h"

namespace qv {

namespace {
// Layout values are in twips, 15 to a pixel, and Twips truncates each: the 4770 by 2670 window is
// 318 by 178 pixels, and Twips(3000, 0, 495, 255) gives 200, 0, 33, 17.
constexpr int kTwips = 15;
const QString kGif = QStringLiteral("GIF");
// Page-button GIF resources: normal, hover, and the Off picture shown while a button is disabled.
constexpr int kPrev = 769, kPrevHover = 771, kPrevOff = 772;
constexpr int kNext = 773, kNextHover = 775, kNextOff = 776;
constexpr int kFaceButtonHover = 662;
// The kind in Value[0] of command 19; the quick phrases send 1 and 2 there.
constexpr int16_t kKindEmoticon = 3;
constexpr int kCellsPerPage = 8;
constexpr int kGapMs = 7000;
constexpr double kGoldNeeded = 1000;

QRect Twips(int left, int top, int width, int height) {
  return {left / kTwips, top / kTwips, width / kTwips, height / kTwips};
}

// Tag serves as a hover flag: "1" while the hover picture shows, "0" otherwise; a Tag that is not
// a number reads as 0.
int TagOf(const QWidget& w) { return w.property("Tag").toString().toInt(); }
}  // namespace

frmBiaoqing::frmBiaoqing(Clock& clock) : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint) {
  setWindowTitle(QStringLiteral("FormBQ"));
  setFixedSize(4770 / kTwips, 2670 / kTwips);
  Pic_dynamicBQ = new QWidget(this);
  Label_tishi = new PlainLabel(QStringLiteral("使用一次动态表情，扣除50金币"), Pic_dynamicBQ);
  Label_tishi->setGeometry(Twips(0, 0, 2655, 255));
  Cmd_Dpp = new PictureCtl(Pic_dynamicBQ);
  Cmd_Dpp->setGeometry(Twips(3000, 0, 495, 255));
  Lbl_Dcp = new PlainLabel(Pic_dynamicBQ);
  Lbl_Dcp->setGeometry(Twips(3480, 0, 255, 255));
  Lbl_Dcp->setAlignment(Qt::AlignCenter);
  Cmd_Dnp = new PictureCtl(Pic_dynamicBQ);
  Cmd_Dnp->setGeometry(Twips(3720, 0, 495, 255));
  // Two rows of four cells, 72 pixels apart: cell 5 is column 1 of the lower row, at 72, 88.
  for (int cell = 0; cell < kCellsPerPage; ++cell) {
    auto* gif = new ucAniGIF(clock, Pic_dynamicBQ);
    gif->setGeometry(Twips(1080 * (cell % 4), cell < 4 ? 360 : 1320, 1095, 975));
    gif->setCursor(Qt::PointingHandCursor);
    ucAni_DBQ[cell] = gif;
  }
}

void frmBiaoqing::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, height());
  g.setColorAt(0, QColor(250, 240, 210));
  g.setColorAt(1, QColor(230, 205, 150));
  p.setBrush(g);
  p.setPen(QPen(QColor(150, 100, 40), 3));
  p.drawRoundedRect(rect().adjusted(2, 2, -2, -2), 8, 8);
  p.setPen(QPen(QColor(190, 140, 60), 1, Qt::DotLine));
  p.drawRoundedRect(rect().adjusted(6, 6, -6, -6), 6, 6);
}

// Emptying picker_ first means the next Biaoqing() call builds a fresh window on page 1.
void Chat::UnloadBiaoqing() {
  std::unique_ptr<frmBiaoqing> w(picker_.release());
  c.windows.Unload(w);
}

// Built on first use and kept, starting on page 1 with emoticons 1 to 8, Previous disabled and
// both button Tags at 0.
frmBiaoqing& Chat::Biaoqing() {
  if (picker_) return *picker_;
  picker_.reset(new frmBiaoqing(*c.svc.clock));
  frmBiaoqing& w = *picker_;
  w.setWindowOpacity(200 / 255.0);
  w.Pic_dynamicBQ->setGeometry(Twips(130, 240, 4575, 2415));
  c.media.SetPictureFromRes(kPrevOff, kGif, *w.Cmd_Dpp);
  w.Cmd_Dpp->setProperty("Tag", QStringLiteral("0"));
  c.media.SetPictureFromRes(kNext, kGif, *w.Cmd_Dnp);
  w.Cmd_Dnp->setProperty("Tag", QStringLiteral("0"));
  for (int cell = 0; cell < kCellsPerPage; ++cell)
    w.ucAni_DBQ[cell]->LoadAnimatedGIF_Array(Media::ResourceBytes(kDbqGifBase + 1 + cell, kGif));
  BiaoqingPage[0] = 1;
  w.Lbl_Dcp->setText(QStringLiteral("1"));
  w.Cmd_Dpp->setEnabled(false);
  if (onBiaoqingLoaded) onBiaoqingLoaded(w);
  return w;
}

void Chat::HideEmoticons() {
  if (picker_) picker_->hide();
}

// Toggles the picker; opening it first hides the chat history and the quick phrases.
void Chat::imgword1_Click() {
  MainForm& f = *c.mainForm;
  if (TalkVisible()) HideTalkWindow();
  if (huifu_ && huifu_->isVisible()) huifu_->hide();
  frmBiaoqing& w = Biaoqing();
  if (w.isVisible()) {
    w.hide();
    return;
  }
  w.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  // At full scale the picker opens 62% down and 30% across Pic1, else 52% and 27%: a
  // 600-pixel-high Pic1 at full scale puts it 372 pixels below the table's top, in screen terms
  // since the form's own top-left is added.
  const QPoint table = f.Pic1->mapTo(&f, QPoint(0, 0));
  const QRect main = f.geometry();
  const bool full = c.session.ScaleX >= 1.0f;
  const int top =
      main.top() + table.y() + static_cast<int>((full ? 0.62 : 0.52) * f.Pic1->height());
  const int left =
      main.left() + table.x() + static_cast<int>((full ? 0.3 : 0.27) * f.Pic1->width());
  w.move(left, top);
  w.show();
  w.Pic_dynamicBQ->show();
}

// Only the first move with Tag 0 swaps the picture; Tag 1 then blocks repeats.
void Chat::imgword1_MouseMove() {
  PictureCtl& b = *c.mainForm->imgword1;
  if (!b.isEnabled() || TagOf(b) != 0) return;
  b.setProperty("Tag", QStringLiteral("1"));
  c.media.SetPictureFromRes(kFaceButtonHover, kGif, b);
}

// Page 3 spans numbers 17 to 24 but only 17 and 18 exist, so cells 2 to 7 keep what the caller
// left there.
void Chat::LoadPickerPage(int16_t page) {
  frmBiaoqing& w = Biaoqing();
  for (int cell = 0; cell < kCellsPerPage; ++cell) {
    const int number = (page - 1) * kCellsPerPage + cell + 1;
    if (number <= kEmoticonCount)
      w.ucAni_DBQ[cell]->LoadAnimatedGIF_Array(Media::ResourceBytes(kDbqGifBase + number, kGif));
  }
  BiaoqingPage[0] = page;
  w.Lbl_Dcp->setText(QString::number(page));
  w.Cmd_Dpp->setEnabled(page > 1);
  c.media.SetPictureFromRes(page > 1 ? kPrev : kPrevOff, kGif, *w.Cmd_Dpp);
  w.Cmd_Dnp->setEnabled(page < 3);
  c.media.SetPictureFromRes(page < 3 ? kNext : kNextOff, kGif, *w.Cmd_Dnp);
}

void Chat::Cmd_Dnp_Click() {
  frmBiaoqing& w = Biaoqing();
  // Emptying every cell first keeps page 2's animations out of page 3's six unused cells.
  for (ucAniGIF* gif : w.ucAni_DBQ) gif->LoadAnimatedGIF_Array(QByteArray());
  if (BiaoqingPage[0] == 1 || BiaoqingPage[0] == 2)
    LoadPickerPage(static_cast<int16_t>(BiaoqingPage[0] + 1));
}

void Chat::Cmd_Dpp_Click() {
  frmBiaoqing& w = Biaoqing();
  for (ucAniGIF* gif : w.ucAni_DBQ) gif->LoadAnimatedGIF_Array(QByteArray());
  if (BiaoqingPage[0] == 2 || BiaoqingPage[0] == 3)
    LoadPickerPage(static_cast<int16_t>(BiaoqingPage[0] - 1));
}

void Chat::Cmd_Dpp_MouseMove() {
  PictureCtl& b = *Biaoqing().Cmd_Dpp;
  if (!b.isEnabled() || TagOf(b) != 0) return;
  b.setProperty("Tag", QStringLiteral("1"));
  c.media.SetPictureFromRes(kPrevHover, kGif, b);
}

void Chat::Cmd_Dnp_MouseMove() {
  PictureCtl& b = *Biaoqing().Cmd_Dnp;
  if (!b.isEnabled() || TagOf(b) != 0) return;
  b.setProperty("Tag", QStringLiteral("1"));
  c.media.SetPictureFromRes(kNextHover, kGif, b);
}

// Moving over the panel off the buttons restores any enabled button marked 1 to its normal picture
// and Tag 0, so its next hover swaps again; a disabled one keeps its Off picture.
void Chat::Pic_dynamicBQ_MouseMove() {
  frmBiaoqing& w = Biaoqing();
  for (auto [b, normal] : {std::pair{w.Cmd_Dnp, kNext}, std::pair{w.Cmd_Dpp, kPrev}}) {
    if (!b->isEnabled() || TagOf(*b) != 1) continue;
    b->setProperty("Tag", QStringLiteral("0"));
    c.media.SetPictureFromRes(normal, kGif, *b);
  }
}

// The gold check and the 7-second gate come first; the click is stamped as soon as the gate
// passes, before the cell and number are checked.
void Chat::ucAni_DBQ_Click(int16_t cell) {
  GameState& g = c.game;
  if (g.Detail[0].gold <= kGoldNeeded) {
    AddSysMsg(QStringLiteral("您的金币低于1000，不能发送表情!"));
    return;
  }
  // The gap runs on the monotonic clock; a stamp of 0 means no click yet, so
  // a click in the run's very first millisecond counts as at 1.
  const int64_t now = std::max<int64_t>(c.svc.clock->NowMs(), 1);
  // With a stamp of 10000, a click at 16999 is dropped silently (6999 < 7000) and one at 17000
  // goes through.
  if (g.DBQ_click_time > 0 && now - static_cast<int64_t>(g.DBQ_click_time) < kGapMs) return;
  g.DBQ_click_time = static_cast<double>(now);
  CmdInfo info;
  info.id = 19;
  info.seat = g.custom[0].seat;
  info.Value[0] = kKindEmoticon;
  if (cell < 0 || cell >= kCellsPerPage) return;
  // Page 2, cell 3 gives emoticon 12, resource kDbqGifBase + 12.
  const int number = (BiaoqingPage[0] - 1) * kCellsPerPage + cell + 1;
  if (number < 1 || number > kEmoticonCount) return;
  info.Value[3] = static_cast<int16_t>(number);
  // One NUL character: the sender sends no chat frame for an empty text.
  g.SendChatText = QString(QChar(0));
  // Any set prefix makes this a whisper to ChatToSeat, whatever the chat box holds; clearing the
  // prefix ends the whisper after one emoticon.
  if (!g.ChatPrefix.isEmpty()) info.Value[1] = g.ChatToSeat;
  g.ChatPrefix.clear();
  // The boxes are laid out for the current scale before box 0 shows the sender its own emoticon.
  LayOutEmoticonBoxes();
  ucAniGIF& box = EmoticonBox(0);
  box.LoadAnimatedGIF_Array(QByteArray());
  c.mainForm->ucAni_BBQS[0]->show();
  box.show();
  box.LoadAnimatedGIF_Array(Media::ResourceBytes(kDbqGifBase + number, kGif));
  g.DBQS_flag = true;
  g.DBQS_Num = 0;
  c.session.SendCommand(info);
  Biaoqing().hide();
}

}  // namespace qv
