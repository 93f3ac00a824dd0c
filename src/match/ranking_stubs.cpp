// Stand-ins until the ranking panel, its messages and the pagers are built.
#include "match/match.h"

namespace qv {

// Decodes nothing from the frame, so the run's place, score and standing labels keep their values.
void Match::OnPlace77_78(const Frame&, bool) {}
void Match::OnSortPage79(const Frame&) {}
bool Match::DrawSortList(QWidget&, const std::vector<MatchSortRow>&, QString&, QString&, QString&,
                         int16_t&) {
  // With false, ShowPager hides the ranking pager; cur, total, label and first keep whatever the
  // caller passed in.
  return false;
}
void Match::ImgShowSort_MouseDown() {}
void Match::ImgRefresh_Click() {}
void Match::ImgRefresh_MouseMove() {}
void Match::Pic_sortDetail_MouseDown(int, int, int) {}
void Match::Pic_sortDetail_MouseMove(int, int, int) {}
void Match::Pic_sortDetail_MouseUp(int, int, int) {}
// The page buttons ignore their index and leave the shown page as drawn.
void Match::ImgUppage_Click(int) {}
void Match::ImgDownpage_Click(int) {}
void Match::ImgUppage_MouseMove(int) {}
void Match::ImgDownpage_MouseMove(int) {}

}  // namespace qv
