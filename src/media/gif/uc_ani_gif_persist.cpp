// Saving and restoring the animated GIF control's properties.
#include "media/gif/property_bag.h"
#include "media/gif/uc_ani_gif.h"

namespace qv {

void ucAniGIF::WriteProperties(PropertyBag& bag) const {
  // No default is given, so the bytes are always stored; after a full build outside design time
  // they are empty.
  bag.WriteProperty(QStringLiteral("GIF"), gifBytes_);
  bag.WriteProperty(QStringLiteral("Delay"), minDelay_, 50);
  // A stretch of 1 leaves no entry, and the read's default gives 1 back.
  bag.WriteProperty(QStringLiteral("Stretch"), stretch_, 1);
  bag.WriteProperty(QStringLiteral("Loops"), loops_, 0);
  bag.WriteProperty(QStringLiteral("DelayLoad"), delayMode_, 1);
  bag.WriteProperty(QStringLiteral("Mirror"), Mirrored(), 0);
  bag.WriteProperty(QStringLiteral("MouseIcon"), mouseIcon_, QPixmap());
  bag.WriteProperty(QStringLiteral("MousePointer"), mousePointer_, 0);
  bag.WriteProperty(QStringLiteral("Enabled"), Enabled(), true);
}

void ucAniGIF::ReadProperties(const PropertyBag& bag) {
  // A missing entry keeps the bytes already held.
  gifBytes_ = bag.ReadProperty(QStringLiteral("GIF"), gifBytes_).toByteArray();
  minDelay_ = bag.ReadProperty(QStringLiteral("Delay"), minDelay_).toInt();
  // Stretch, DelayLoad and Mirror are restored before ProcessGIF, whose build uses them for scale,
  // the delayed pass and flipping.
  stretch_ = bag.ReadProperty(QStringLiteral("Stretch"), 1).toInt();
  delayMode_ = bag.ReadProperty(QStringLiteral("DelayLoad"), 1).toInt();
  if (delayMode_ == -1) delayMode_ = 1;  // the True of older saves
  // Only the style bits: the build flag is never a saved state.
  mirror_ = bag.ReadProperty(QStringLiteral("Mirror"), 0).toInt() & kMirrorMask;
  setEnabled(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
  mouseIcon_ = bag.ReadProperty(QStringLiteral("MouseIcon"), QPixmap()).value<QPixmap>();
  mousePointer_ = bag.ReadProperty(QStringLiteral("MousePointer"), 0).toInt();
  ApplyCursor();
  // ProcessGIF sets loops_ from the file, so a saved count overrides it and the file's count
  // serves as the default.
  if (ProcessGIF() != 0) loops_ = bag.ReadProperty(QStringLiteral("Loops"), loops_).toInt();
}

}  // namespace qv
