// The plug-in's texts: a line for the chat history and the system list, and
// a label on the table that may time out.
#include <QLabel>

#include "desk/main_form.h"
#include "platform/clock.h"
#include "shop/shop.h"

namespace qv {

namespace {

constexpr int kHistoryWidth = 44;  // columns of a history line
constexpr int kSysmsgChars = 45;   // what of a text the system list shows

// A colour value as the plug-in gives it: red in the low byte, blue in the high.
QColor ColourOf(int32_t v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

Qt::Alignment AlignmentOf(int32_t v) {
  switch (v) {
    case 1:
      return Qt::AlignRight | Qt::AlignVCenter;
    case 2:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

}  // namespace

void Shop::AddPropMessage(const QString& text) {
  c.chat.AddHistory(text, kHistoryWidth);
  c.chat.PutSysmsgLine(text.left(kSysmsgChars));
}

void Shop::UpdatePropLabel(const QString& text, const std::vector<int32_t>& args,
                           const std::array<int32_t, 5>& style) {
  if (args.size() != 4) return;
  QLabel& label = *c.mainForm->LbProp;
  label.hide();
  label.setGeometry(args[2], args[3], args[0], args[1]);
  QFont font = label.font();
  if (style[2] > 0) font.setPointSize(style[2]);
  label.setFont(font);
  QPalette pal = label.palette();
  pal.setColor(QPalette::WindowText, ColourOf(style[3]));
  label.setPalette(pal);
  // The plug-in's own messages keep the table behind them: it picks their colours.
  label.setAutoFillBackground(false);
  label.setAlignment(AlignmentOf(style[4]));
  label.setText(text);
  label.show();
  label.raise();
  if (style[0] < 1 || style[1] < 1) return;  // stays until replaced
  Timer& timer = *c.session.TimerProp;
  timer.SetInterval(style[0]);
  Prop_LabelTime = CInt(style[1]);
  Prop_LabelTick = 0;
  Prop_LabelOn = true;
  timer.SetEnabled(true);
}

}  // namespace qv
