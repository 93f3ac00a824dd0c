// The chat's buttons on the table and the controls of its quick-phrase and
// emoticon windows, routed to their handlers like the main window's own.
#include <QListWidget>

#include "chat/chat.h"
#include "chat/emoticon_picker.h"
#include "chat/quick_phrases.h"
#include "desk/main_form.h"
#include "interaction/input_router.h"
#include "interaction/interaction.h"
#include "media/gif/uc_ani_gif.h"
#include "platform/controls.h"

namespace qv {

// Routes the main window's two chat buttons now. The quick-phrase and emoticon windows are routed
// through Chat's load callbacks, each time Chat loads one. The lambdas hold chat by reference, so
// c.chat must outlive those windows.
void Interaction::ConnectChatWindows() {
  MainForm& f = *c.mainForm;
  Chat& chat = c.chat;
  InputRouter& r = *router_;
  auto& faces = r.On(f.imgword1);
  faces.click = [&chat] { chat.imgword1_Click(); };
  faces.move = [&chat](const MouseArgs&) { chat.imgword1_MouseMove(); };
  auto& words = r.On(f.imgword2);
  words.click = [&chat] { chat.imgword2_Click(); };
  words.move = [&chat](const MouseArgs&) { chat.imgword2_MouseMove(); };

  chat.onHuifuLoaded = [this, &chat](HuifuForm& w) {
    // router_ is read when the window loads, so ConnectEvents must have created it before Chat
    // loads either window.
    InputRouter& r = *router_;
    r.On(w.Picture1).click = [&chat] { chat.Picture1_Click(); };
    r.On(w.Picture1).move = [&chat](const MouseArgs&) { chat.Picture1_MouseMove(); };
    r.On(w.Picture2).click = [&chat] { chat.Picture2_Click(); };
    r.On(w.Picture2).move = [&chat](const MouseArgs&) { chat.Picture2_MouseMove(); };
    r.On(w.Label1).click = [&chat] { chat.Label1_Click(); };
    // List double-clicks arrive as Qt signals, not router events, so they are wrapped in
    // c.rt.Input to run as runtime input like routed calls. Passing w as the context drops the
    // connection with the window.
    QObject::connect(w.List1, &QListWidget::itemDoubleClicked, &w,
                     [this, &chat] { c.rt.Input([&chat] { chat.List1_DblClick(); }); });
    QObject::connect(w.List2, &QListWidget::itemDoubleClicked, &w,
                     [this, &chat] { c.rt.Input([&chat] { chat.List2_DblClick(); }); });
  };
  chat.onBiaoqingLoaded = [this, &chat](frmBiaoqing& w) {
    InputRouter& r = *router_;
    r.On(w.Cmd_Dpp).click = [&chat] { chat.Cmd_Dpp_Click(); };
    r.On(w.Cmd_Dpp).move = [&chat](const MouseArgs&) { chat.Cmd_Dpp_MouseMove(); };
    r.On(w.Cmd_Dnp).click = [&chat] { chat.Cmd_Dnp_Click(); };
    r.On(w.Cmd_Dnp).move = [&chat](const MouseArgs&) { chat.Cmd_Dnp_MouseMove(); };
    r.On(w.Pic_dynamicBQ).move = [&chat](const MouseArgs&) { chat.Pic_dynamicBQ_MouseMove(); };
    // Each of the eight cells, 0..7, gets its own click handler, with cell captured by value so
    // that each reports its own index.
    for (int16_t cell = 0; cell <= 7; ++cell)
      w.ucAni_DBQ[cell]->onClick = [this, &chat, cell] {
        c.rt.Input([&chat, cell] { chat.ucAni_DBQ_Click(cell); });
      };
  };
}

}  // namespace qv
