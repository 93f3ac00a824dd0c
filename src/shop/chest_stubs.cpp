// Stand-ins of the chest round until it is built.
#include "shop/shop.h"

namespace qv {

void Shop::PlayBaoXiang() {}
void Shop::ChestCountdownStep() {}
void Shop::ShowPropGif(int) {}
bool Shop::PropAnimationStep() { return false; }
void Shop::ShowPropResult(int) {}
void Shop::ImgProp_Click(int) {}
void Shop::Proponeself_MouseMove(double, double) {}

}  // namespace qv
