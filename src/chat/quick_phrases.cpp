// The quick-phrase window: reading chat.ini, opening and closing, the tabs,
// and sending a phrase by its number.
#include "chat/quick_phrases.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <cmath>

#include "chat/chat.h"
#include "chat/emoticon_picker.h"
#include "desk/design_picture.h"
#include "desk/main_form.h"
#include "media/ini_file.h"
#include "platform/controls.h"
#include "platform/plain_text.h"

namespace qv {

namespace {
constexpr int kTwips = 15;
// The kind in Value[0]: 1 picks List1 and 2 picks List2, here and in PhraseText.
constexpr int16_t kKindPhrase1 = 1, kKindPhrase2 = 2;
const QString kGif = QStringLiteral("GIF");
constexpr int kTab1 = 832, kTab1Hover = 833, kTab2 = 834, kTab2Hover = 835;
constexpr int kWordButtonHover = 666;

// The number that a text's leading characters spell, rounded to a whole
// number; 0 when none.
double LeadingNumber(const QString& text) {
  // After trimming all whitespace it takes a sign, digits and a point with digits: "12abc" gives
  // 12, " 3.6x" gives 4, "abc" or "-" fail and give 0, and halves round to even, so "2.5" gives 2.
  const QString t = text.trimmed();
  int end = 0;
  if (end < t.size() && (t[end] == '+' || t[end] == '-')) ++end;
  while (end < t.size() && t[end].isDigit()) ++end;
  if (end < t.size() && t[end] == '.') {
    ++end;
    while (end < t.size() && t[end].isDigit()) ++end;
  }
  bool ok = false;
  const double v = t.left(end).toDouble(&ok);
  return ok ? std::nearbyint(v) : 0;
}

bool IsNameChar(QChar ch) {
  const char16_t u = ch.unicode();
  // ASCII only; QChar::isDigit would also pass digits of other scripts.
  return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

QRect Twips(int left, int top, int width, int height) {
  return {left / kTwips, top / kTwips, width / kTwips, height / kTwips};
}

// Both lists share one place, so a tab swaps them by showing one and hiding the other.
QListWidget* PhraseList(QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setGeometry(Twips(120, 480, 4575, 2055));
  QPalette p = list->palette();
  p.setColor(QPalette::Base, QColor(192, 255, 255));
  list->setPalette(p);
  QFont font(QStringLiteral("宋体"));
  font.setPointSizeF(14.25);
  list->setFont(font);
  return list;
}
}  // namespace

HuifuForm::HuifuForm() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint) {
  setWindowTitle(QStringLiteral("huifu"));
  setFixedSize(4785 / kTwips, 2745 / kTwips);
  List1 = PhraseList(this);
  List2 = PhraseList(this);
  List2->setToolTip(QStringLiteral("双击后发送你想说的话"));
  Picture1 = new PictureCtl(this);
  Picture1->setGeometry(Twips(120, 240, 1335, 255));
  Picture2 = new PictureCtl(this);
  Picture2->setGeometry(Twips(1560, 240, 1215, 255));
  Label1 = new PlainLabel(this);
  Label1->setGeometry(Twips(120, 0, 4575, 255));
  Label1->setCursor(Qt::PointingHandCursor);
  Label1->setToolTip(QStringLiteral("关闭"));
  picture = DesignPicture(QStringLiteral("huifu_bg.png"));
}

void HuifuForm::paintEvent(QPaintEvent*) {
  // Not stretched or tiled: the rows below the picture show the back colour.
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Window));
  p.drawPixmap(0, 0, picture);
}

// A num of "3" reads keys "1" to "3" in order; 0, a negative or an unparsable num reads none, and
// "2.6" rounds to 3 entries.
QStringList ReadPhraseList(const QString& iniPath, const QString& section) {
  QStringList out;
  if (!QFile::exists(iniPath)) return out;
  classIniFile file;
  file.setINIFileName(iniPath);
  const classIniFile::Snapshot ini = file.Read();  // one read for all the phrases
  const double n = LeadingNumber(ini.GetIniKey(section, QStringLiteral("num")));
  // The count is a 16-bit number: a larger one fails and leaves the list empty.
  if (n > 32767) return out;
  for (int i = 1; i <= static_cast<int>(n); ++i) out << ini.GetIniKey(section, QString::number(i));
  return out;
}

// Each character of voice1, voice2 and the code must pass IsNameChar; an empty field passes, and
// the folder is not checked.
QString PhraseVoiceFile(const QString& folder, const UserDetail& d, const QString& code) {
  for (const QString* part : {&d.voice1, &d.voice2, &code})
    for (QChar ch : *part)
      if (!IsNameChar(ch)) return {};
  return folder + QChar('v') + d.VoiceCode() + code + QStringLiteral(".wav");
}

// Built once and kept; PhraseText calls this too, so a received phrase builds the window and reads
// chat.ini even if the player never opened it.
HuifuForm& Chat::huifu() {
  if (huifu_) return *huifu_;
  huifu_.reset(new HuifuForm());
  HuifuForm& w = *huifu_;
  // Translucent, as the other secondary windows.
  w.setWindowOpacity(200 / 255.0);
  const QString ini = c.svc.appDir + QStringLiteral("/chat.ini");
  w.List1->addItems(ReadPhraseList(ini, QStringLiteral("Phrase1")));
  w.List2->addItems(ReadPhraseList(ini, QStringLiteral("Phrase2")));
  w.List1->hide();
  c.media.SetPictureFromRes(kTab1, kGif, *w.Picture1);
  c.media.SetPictureFromRes(kTab2, kGif, *w.Picture2);
  if (onHuifuLoaded) onHuifuLoaded(w);
  return w;
}

void Chat::UnloadHuifu() {
  std::unique_ptr<HuifuForm> w(huifu_.release());
  c.windows.Unload(w);
}

// Numbers are 1-based rows of this client's own lists, so number 5 is row 4; an unknown kind or a
// number past the end gives an empty string.
QString Chat::PhraseText(int16_t kind, int16_t number) {
  if (kind != kKindPhrase1 && kind != kKindPhrase2) return {};
  const QListWidget* list = kind == kKindPhrase2 ? huifu().List2 : huifu().List1;
  if (number < 1 || number > list->count()) return {};
  return list->item(number - 1)->text();
}

// A click on the open window closes it only while List2 shows; with List1 showing it switches to
// List2 and stays open.
void Chat::imgword2_Click() {
  MainForm& f = *c.mainForm;
  if (TalkVisible()) HideTalkWindow();
  if (picker_ && picker_->isVisible()) picker_->hide();
  HuifuForm& w = huifu();
  if (w.isVisible()) {
    if (w.List2->isVisible()) {
      w.hide();
    } else {
      w.List2->show();
      w.List1->hide();
    }
    return;
  }
  w.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  const QPoint table = f.Pic1->mapTo(&f, QPoint(0, 0));
  const QRect main = f.geometry();
  int top = 0, left = 0;
  // At full scale the offsets are fractions of Pic1, otherwise of the whole main window, where the
  // picker uses Pic1 either way.
  if (c.session.ScaleX >= 1.0f) {
    top = main.top() + table.y() + static_cast<int>(0.62 * f.Pic1->height());
    left = main.left() + table.x() + static_cast<int>(0.3 * f.Pic1->width());
  } else {
    top = main.top() + table.y() + static_cast<int>(0.52 * main.height());
    left = main.left() + table.x() + static_cast<int>(0.27 * main.width());
  }
  w.move(left, top);
  // Opening always starts on List2, whatever tab showed last.
  w.List1->hide();
  w.List2->show();
  w.show();
}

void Chat::imgword2_MouseMove() {
  PictureCtl& b = *c.mainForm->imgword2;
  // The Tag is read through LeadingNumber, so an empty Tag counts as 0 and lets the hover picture
  // in once; Tag "1" then blocks it.
  if (!b.isEnabled() || LeadingNumber(b.property("Tag").toString()) != 0) return;
  b.setProperty("Tag", QStringLiteral("1"));
  c.media.SetPictureFromRes(kWordButtonHover, kGif, b);
}

void Chat::Pic1_MouseMove() {
  if (!huifu_) return;
  // Loaded only when a tab shows its hover picture.
  for (auto [tab, normal] :
       {std::pair{huifu_->Picture1, kTab1}, std::pair{huifu_->Picture2, kTab2}})
    if (tab->ResId() != normal) c.media.SetPictureFromRes(normal, kGif, *tab);
}

// The left tab shows List2; both tabs go back to their normal pictures, dropping any hover
// picture.
void Chat::Picture1_Click() {
  HuifuForm& w = huifu();
  w.List2->show();
  w.List1->hide();
  c.media.SetPictureFromRes(kTab1, kGif, *w.Picture1);
  c.media.SetPictureFromRes(kTab2, kGif, *w.Picture2);
}

void Chat::Picture2_Click() {
  HuifuForm& w = huifu();
  w.List1->show();
  w.List2->hide();
  c.media.SetPictureFromRes(kTab1, kGif, *w.Picture1);
  c.media.SetPictureFromRes(kTab2, kGif, *w.Picture2);
}

// The hover picture is reloaded on every move event with no Tag guard; Pic1_MouseMove puts the
// normal pictures back.
void Chat::Picture1_MouseMove() { c.media.SetPictureFromRes(kTab1Hover, kGif, *huifu().Picture1); }
void Chat::Picture2_MouseMove() { c.media.SetPictureFromRes(kTab2Hover, kGif, *huifu().Picture2); }
void Chat::Label1_Click() { huifu().hide(); }

void Chat::HideQuickPhrases() {
  if (huifu_) huifu_->hide();
}

void Chat::List1_DblClick() { SendPhrase(kKindPhrase1); }
void Chat::List2_DblClick() { SendPhrase(kKindPhrase2); }

// Without a table, with an empty list or with no current row, nothing is sent and the window stays
// open.
void Chat::SendPhrase(int16_t kind) {
  GameState& g = c.game;
  MainForm& f = *c.mainForm;
  if (!g.TableEnabled) return;
  CmdInfo info;
  info.id = 19;
  info.seat = g.custom[0].seat;
  if (kind == kKindPhrase2) info.Value[2] = 0x61;
  HuifuForm& w = huifu();
  QListWidget* list = kind == kKindPhrase2 ? w.List2 : w.List1;
  if (list->count() == 0) return;
  const int row = list->currentRow();
  if (row < 0) return;
  const QString phrase = list->item(row)->text();
  // Row 4 goes out as number 5, which PhraseText turns back into row 4 at the receiver.
  const int number = row + 1;
  info.Value[0] = kind;
  info.Value[3] = static_cast<int16_t>(number);
  // Unlike an emoticon, a phrase is a whisper only while the chat box still holds the prefix; the
  // prefix minus its first character joins name and phrase.
  if (!g.ChatPrefix.isEmpty() && f.Chat->text().contains(g.ChatPrefix)) {
    info.Value[1] = g.ChatToSeat;
    g.SendChatText = g.Detail[0].username + g.ChatPrefix.mid(1) + phrase;
  } else {
    g.SendChatText = g.Detail[0].username + QStringLiteral("说道: ") + phrase;
  }
  // Clearing both the box and ChatPrefix ends any whisper after this phrase.
  f.Chat->clear();
  g.ChatPrefix.clear();
  c.session.SendCommand(info);
  // Only List1 phrases have voices: number 5 gives code "00205" and number 12 gives "00212".
  if (kind == kKindPhrase1 && c.media.VoiceOn) {
    // The sender hears its own phrase under code "002" and the number, two
    // digits at least.
    const QString code = QStringLiteral("002") + (number < 10 ? QStringLiteral("0") : QString()) +
                         QString::number(number);
    const QString file = PhraseVoiceFile(c.media.VoicePath, g.Detail[0], code);
    if (!file.isEmpty()) {
      // Channel 0 is the index PlayChatPhrase uses for seat 0.
      c.media.PlayChannelSound(file, 0);
      c.media.StopSound();
      c.media.PlaySound(file, false);
      c.media.SetSoundVolume(3000);
    }
  }
  w.hide();
  f.Chat->setFocus();
}

}  // namespace qv
