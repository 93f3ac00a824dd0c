// Stand-ins until the panel layout, the toggles and the slide are built.
#include "match/match.h"

namespace qv {

void Match::initMatchUI() {}
void Match::AnimatePanel(QWidget&, int, int, int, int, int, int, std::function<void()>) {}
void Match::ImgOpenMatchBtn_MouseMove() {}
void Match::ImgOpenMatchBtn_MouseUp() {}
void Match::ImgShowMatch_MouseDown() {}

}  // namespace qv
