#pragma once
// Subsystem 2: picture resources, sounds and the custom controls. Until the
// resource set exists, pictures are recorded by id without being drawn.
#include <QString>

#include "platform/checked.h"

namespace qv {

class Client;
class PictureCtl;

class Media {
 public:
  explicit Media(Client& c);

  // Tile pictures by picture index (view x 36 + suit x 9 + rank - 1).
  CheckedArray<int, 0, 179> MJPic;

  // Loads picture resource id of the given type into the control; returns 1.
  int SetPictureFromRes(int id, const QString& type, PictureCtl& target);

 private:
  Client& c;
};

}  // namespace qv
