/*
 * Builds the sound settings window: four caption rows, a switch beside each row, and OK and Cancel
 * buttons, with every click passed through c.rt.Input before its handler runs. A switch click
 * flips its entry in SwitchChanged and applies the change at once through ApplySwitch, which
 * updates the Media flags, the switch picture and, for voices, the plug-in. Switch 3 swaps the
 * voice folder and the seats' voice codes through ToggleVoiceSet. Cancel replays ApplySwitch for
 * each entry left nonzero, toggling those switches back, and both buttons then clear
 * SwitchChanged.
 */
#include "interaction/sound_settings_form.h"

#include <QDir>

#include "desk/design_picture.h"
#include "desk/dialog_window.h"
#include "platform/controls.h"
#include "shop/shop.h"

namespace qv {

namespace {
constexpr int kWidth = 220, kHeight = 330;
constexpr int kRowLeft = 16, kRowTop = 40, kRowStep = 56, kRowWidth = 91, kRowHeight = 35;
constexpr int kButtonWidth = 65, kButtonHeight = 30;
constexpr int kOkLeft = 28, kOkTop = 264;
// DialogPic entries.
constexpr int kOkPic = 0, kCancelPic = 2, kOnPic = 4, kOffPic = 5, kDialectPic = 6,
              kMandarinPic = 7;
constexpr int kFullVolume = 3000;
constexpr int16_t kVoiceSwitchKind = 1;
const char* const kRowPictures[4] = {"sound_row_music.png", "sound_row_effects.png",
                                     "sound_row_voices.png", "sound_row_voice_set.png"};
}  // namespace

VosSetForm::VosSetForm(const Deps& d) : c(d) {
  // Default sink for the voice switch; it forwards the kind and value to the shop's rec_state.
  tellPlugin = [&shop = c.shop](int16_t kind, bool value) { shop.rec_state(kind, value); };
  setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
  setFixedSize(kWidth, kHeight);
  setAutoFillBackground(true);
  SetWindowPictureWhenShown(*this,
                            [] { return DesignPicture(QStringLiteral("sound_settings_bg.png")); });
  // Rows sit 56 pixels apart, so their tops are 40, 96, 152 and 208.
  for (int i = 0; i <= 3; ++i) {
    auto* row = new PictureCtl(this);
    row->SetStretch(true);
    row->setGeometry(kRowLeft, kRowTop + kRowStep * i, kRowWidth, kRowHeight);
    row->SetPicture(DesignPicture(QString::fromLatin1(kRowPictures[i])));
    Image1[i] = row;
  }
  for (int i = 0; i <= 1; ++i) {
    Command1[i] = DialogButton(this, 0, 0, kButtonWidth, kButtonHeight);
    OnClick(Command1[i],
            [this, i] { c.rt.Input([this, i] { Command1_Click(static_cast<int16_t>(i)); }); });
  }
  // The first switch; Form_Load adds the other three.
  Command2[0] = DialogButton(this, 0, 0, kButtonWidth, kButtonHeight);
  // Form_Load must run after Command2[0] exists and before the loop below, because it creates
  // Command2[1] to Command2[3]; hooking clicks earlier would reach null entries.
  Form_Load();
  for (int i = 0; i <= 3; ++i)
    OnClick(Command2[i],
            [this, i] { c.rt.Input([this, i] { Command2_Click(static_cast<int16_t>(i)); }); });
}

void VosSetForm::Form_Load() {
  // No system version to test here: translucent like the other small windows.
  setWindowOpacity(200.0 / 255.0);
  PictureCtl& ok = *Command1[0];
  PictureCtl& cancel = *Command1[1];
  ok.resize(kButtonWidth, kButtonHeight);
  ShowDialogPic(ok, kOkPic);
  cancel.resize(kButtonWidth, kButtonHeight);
  ShowDialogPic(cancel, kCancelPic);
  ok.move(kOkLeft, kOkTop);
  // Cancel sits 14/10 of a button width right of OK: 28 + 65 * 14 / 10 = 28 + 91 = 119.
  cancel.move(ok.x() + ok.width() * 14 / 10, ok.y());
  for (int i = 1; i <= 3; ++i) {
    Command2[i] = DialogButton(this, 0, 0, kButtonWidth, kButtonHeight);
    Command2[i]->show();
  }
  for (int i = 0; i <= 3; ++i) {
    SwitchChanged[i] = 0;
    const PictureCtl& row = *Image1[i];
    // Each switch sits 20 pixels right of its row and 3 lower: x = 16 + 91 + 20 = 127.
    Command2[i]->setGeometry(row.x() + row.width() + 20, row.y() + 3, kButtonWidth, kButtonHeight);
    // What the switches are when the client starts: sounds on, dialect voices.
    ShowDialogPic(*Command2[i], i < 3 ? kOnPic : kDialectPic);
  }
}

void VosSetForm::Command2_Click(int16_t Index) {
  // Bitwise not toggles 0 and -1, so a nonzero entry means an odd number of clicks.
  SwitchChanged[Index] = static_cast<int16_t>(~SwitchChanged[Index]);
  ApplySwitch(Index, true);
}

void VosSetForm::Command1_Click(int16_t Index) {
  hide();
  // Each ApplySwitch toggles, so replaying it once for every odd-count switch restores the state
  // from before the window opened.
  if (Index == 1) {
    // The plug-in keeps what it was last told: undoing the voice switch does
    // not tell it again.
    for (int16_t i = 0; i <= 3; ++i)
      if (SwitchChanged[i] != 0) ApplySwitch(i, false);
  }
  for (int i = 0; i <= 3; ++i) SwitchChanged[i] = 0;
}

void VosSetForm::ApplySwitch(int16_t Index, bool tellsPlugin) {
  Media& m = c.media;
  PictureCtl& control = *Command2[Index];
  switch (Index) {
    case 0:
      // Turning music on plays SoundFile[1] and sets the volume to kFullVolume; turning it off
      // stops the sound.
      if (m.MusicOn) {
        m.MusicOn = false;
        m.StopSound();
        ShowDialogPic(control, kOffPic);
      } else {
        m.MusicOn = true;
        m.PlaySound(m.SoundFile[1], true);
        m.SetSoundVolume(kFullVolume);
        ShowDialogPic(control, kOnPic);
      }
      break;
    case 1:
      m.EffectOn = !m.EffectOn;
      ShowDialogPic(control, m.EffectOn ? kOnPic : kOffPic);
      break;
    case 2:
      m.VoiceOn = !m.VoiceOn;
      ShowDialogPic(control, m.VoiceOn ? kOnPic : kOffPic);
      // The plug-in hears of the change only on a direct click and only while Prop_GameDllState is
      // positive.
      if (tellsPlugin && c.shop.Prop_GameDllState > 0) tellPlugin(kVoiceSwitchKind, m.VoiceOn);
      break;
    default:
      ToggleVoiceSet();
      break;
  }
}

void VosSetForm::ToggleVoiceSet() {
  GameState& g = c.game;
  // Seat 0's voice1 alone picks the direction, and all four seats then get the same code, so the
  // seats stay in step.
  const bool toDialect = g.Detail[0].voice1 == QLatin1String("00");
  c.media.VoicePath = VoiceFolder(toDialect ? "qavn" : "mj");
  for (int i = 0; i <= 3; ++i) g.Detail[i].voice1 = QLatin1String(toDialect ? "27" : "00");
  ShowDialogPic(*Command2[3], toDialect ? kDialectPic : kMandarinPic);
  for (int i = 0; i <= 3; ++i) {
    UserDetail& d = g.Detail[i];
    // Only these seats' voices differ between the sets.
    if (d.sex == 1) d.voice2 = toDialect ? g.SeatVoice[i] : QStringLiteral("30");
  }
}

void VosSetForm::ShowDialogPic(PictureCtl& control, int entry) {
  c.media.SetPictureFromRes(c.media.DialogPic[entry], QStringLiteral("GIF"), control);
}

// Example: appDir "/opt/qv/bin" gives "/opt/qv/common/qavn/", cleanPath folding away the ".."
// segment.
QString VosSetForm::VoiceFolder(const char* name) const {
  // The same form as the start-up voice folder, so switching back restores it exactly.
  return QDir::cleanPath(c.svc.appDir + QStringLiteral("/../common/") + QLatin1String(name)) +
         QChar('/');
}

}  // namespace qv
