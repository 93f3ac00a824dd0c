// Text widths as the plug-in's labels count them: GBK bytes.
#include "platform/gbk.h"
#include "shop/shop.h"

namespace qv {

int Shop::GetByteWidth(const QString& s) {
  int width = 0;
  for (const QChar ch : s) width += gbk::CharBytes(ch.unicode());
  return width;
}

}  // namespace qv
