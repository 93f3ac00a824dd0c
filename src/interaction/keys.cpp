// The keyboard: function keys to the props plug-in, the hide-all key F1,
// Esc on the table, the Alt+C chord and the panels' own Esc. A failing step
// is passed over so that the rest of the key still happens.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "claims/hero_form.h"
#include "claims/score_form.h"
#include "desk/exit_form.h"
#include "desk/key_chord.h"
#include "desk/main_form.h"
#include "interaction/chord_watch.h"
#include "interaction/interaction.h"
#include "platform/controls.h"
#include "session/guard.h"
#include "session/session.h"
#include "shop/shop.h"

namespace qv {

namespace {
constexpr int kF1 = 112, kF6 = 117, kEsc = 27, kC = 67;
}  // namespace

void Interaction::MinimiseAll() {
  Guard([&] { c.mainForm->showMinimized(); });
  Guard([&] { c.session.MinimizeLobby(); });
}

void Interaction::Form_KeyDown(int key, int) {
  Shop& shop = c.shop;
  Guard([&] {
    if (shop.Prop_GameDllState > 0 && key >= kF1 && key <= kF6 &&
        (key == kF1 || !c.game.ChatHasFocus))
      shop.SetKeyDown(key);
  });
  if (key != kF1) return;
  c.game.HideAllMode = true;
  Guard([&] { UnloadPlayerCard(); });
  Guard([&] { c.chat.HideTalkWindow(); });
  Guard([&] { c.chat.HideQuickPhrases(); });
  Guard([&] {
    if (RuleWindowVisible()) HideRuleWindow();
  });
  MinimiseAll();
}

void Interaction::Chat_KeyDown(int key, int) {
  Shop& shop = c.shop;
  Guard([&] {
    if (shop.Prop_GameDllState > 0 && key >= kF1 && key <= kF6) shop.SetKeyDown(key);
  });
  // Keys that type (not the function keys nor Shift, Ctrl, Alt) go on to the chat's own handling.
  if ((key < kF1 || key > 123) && (key < 16 || key > 18)) Guard([&] { c.chat.Chat_KeyPress(key); });
  if (key != kF1) return;
  c.game.HideAllMode = true;
  HideTableWindows();
  Guard([&] { c.chat.HideEmoticons(); });
  c.game.CountDownDef = 0;
  MinimiseAll();
}

void Interaction::HideTableWindows() {
  Guard([&] { HidePlayerCard(); });
  Guard([&] { c.chat.HideTalkWindow(); });
  Guard([&] { HideSoundWindow(); });
  Guard([&] { c.windows.frmExit().hide(); });
  Guard([&] { c.claims.Hero().hide(); });
  Guard([&] { c.claims.Score().hide(); });
  Guard([&] { HideRuleWindow(); });
}

void Interaction::Pic1_KeyDown(int key, int shift, const QKeyEvent* press) {
  // The table picture's own Esc steps come first; the rest is the
  // background's key handling, which the picture's keys reach.
  if (key == kEsc) {
    MainForm& f = *c.mainForm;
    Guard([&] {
      if (c.shop.Prop_GameDllState > 0) c.shop.setbankstate(2);
    });
    Guard([&] {
      if (!f.Pic_matchDetail->isHidden()) f.Pic_matchDetail->hide();
    });
    Guard([&] {
      if (!f.Pic_sortDetail->isHidden()) f.Pic_sortDetail->hide();
    });
  }
  Pic2_KeyDown(key, shift, press);
}

void Interaction::Pic2_KeyDown(int key, int, const QKeyEvent* press) {
  Shop& shop = c.shop;
  MainForm& f = *c.mainForm;
  if (key == kF1) {
    c.game.HideAllMode = true;
    HideTableWindows();
    c.game.CountDownDef = 0;
    Guard([&] {
      if (shop.Prop_GameDllState > 0) shop.SetKeyDown(kF1);
    });
    MinimiseAll();
  }
  if (key == kEsc) {
    Guard([&] { EscapeOnTable(); });
    return;
  }
  const bool chord = ChordKey(key);
  // Any other key goes on as typing in the chat box, this one first: the
  // chord's C alone types nothing.
  Guard([&] { f.Chat->setFocus(); });
  if (press && !chord) Guard([&] { TypeInChatBox(*press); });
}

void Interaction::TypeInChatBox(const QKeyEvent& press) {
  QLineEdit& box = *c.mainForm->Chat;
  const QString text = press.text();
  // Only what types text: not Enter, Backspace, Tab nor the keys with no text.
  const bool types = !text.isEmpty() &&
                     std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.isPrint(); });
  if (!types || !box.hasFocus()) return;
  QKeyEvent again(QEvent::KeyPress, press.key(), press.modifiers(), text, press.isAutoRepeat(),
                  press.count());
  QCoreApplication::sendEvent(&box, &again);
}

void Interaction::EscapeOnTable() {
  MainForm& f = *c.mainForm;
  for (QWidget* panel : {f.Pic_buy, f.Pic_chipinfo, f.Pic_prizesort}) {
    if (panel->isHidden()) continue;
    panel->hide();
    return;
  }
  ToggleExitWindow(true);
}

bool Interaction::ChordKey(int key) {
  if (!AltCChord(c.game.AltCKey, key)) return false;
  Guard([&] { ShowTalkOverTable(); });
  return true;
}

void Interaction::WatchChordKeys() {
  MainForm& f = *c.mainForm;
  auto isTable = [&f](const QObject* o) { return o == f.Pic1 || o == f.Pic2; };
  // The C after an Alt on the table completes the chord and types nothing;
  // any other key there breaks it and types as usual.
  auto complete = [this](int key) {
    CheckedArray<int16_t, 0, 1>& keys = c.game.AltCKey;
    if (key == kC && keys[0] != 1) return false;  // the table's Alt was undone meanwhile
    if (!AltCChord(keys, key)) return false;
    c.rt.Input([this] { Guard([&] { ShowTalkOverTable(); }); });
    return true;
  };
  chordWatch_ = std::make_unique<ChordWatch>(f, isTable, complete);
}

void Interaction::Sysmsg_KeyDown(int, int key, int) {
  if (key != kF1) return;
  c.game.HideAllMode = true;
  Guard([&] { UnloadPlayerCard(); });
  Guard([&] { c.chat.HideTalkWindow(); });
  Guard([&] { c.chat.HideQuickPhrases(); });
  Guard([&] { HideSoundWindow(); });
  Guard([&] { c.windows.UnloadExit(); });
  Guard([&] { c.claims.Hero().hide(); });
  Guard([&] { c.claims.Score().hide(); });
  Guard([&] { HideRuleWindow(); });
  Guard([&] { c.chat.HideEmoticons(); });
  c.game.CountDownDef = 0;
  Guard([&] {
    if (c.shop.Prop_GameDllState > 0) c.shop.SetKeyDown(kF1);
  });
  MinimiseAll();
}

void Interaction::Panel_KeyDown(QWidget* panel, int key) {
  if (key == kEsc && !panel->isHidden()) panel->hide();
}

}  // namespace qv
