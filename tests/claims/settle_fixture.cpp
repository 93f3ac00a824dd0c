/*
 * Builds settlement frames by writing fields at fixed byte offsets into a ServerFrame, and replays
 * them into a table seated by the fixture constructor. SettleFrame carries one seat's total as
 * eight little-endian bytes with a sign flag. RowFrame lays out one seat's row, including up to
 * four tile lists that share overlapping slots. SettleAll splits each signed total into its
 * magnitude and that flag and sends the four totals in seat-bit order. Lines reads back a list
 * box's texts for comparison.
 */
#include "claims/settle_fixture.h"

#include <QListWidget>

#include "platform/gbk.h"

namespace qv::test {

namespace {
// Writes v low byte first into bytes at..at+7; for example, 5 gives 05 followed by seven zero
// bytes.
void PutLE64(QByteArray& f, int at, uint64_t v) {
  for (int k = 0; k < 8; ++k) f[at + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
}
// A count byte, then one byte per code; the count and codes are truncated to a byte and nothing
// checks the frame's length.
void PutList(QByteArray& f, int at, const std::vector<int>& codes) {
  f[at] = static_cast<char>(codes.size());
  for (size_t k = 0; k < codes.size(); ++k)
    f[at + 1 + static_cast<int>(k)] = static_cast<char>(codes[k]);
}
}  // namespace

QByteArray SettleFrame(int seatBit, int64_t total, int positive) {
  // The second value, the sign flag, lands at byte 11, where 0 makes the receiver negate the
  // total.
  QByteArray f = ServerFrame(CMD_SETTLE, seatBit, 0, {0, positive});
  // A negative total cast to unsigned goes out as its two's complement, so -5 arrives as bytes FB
  // FF FF FF FF FF FF FF.
  PutLE64(f, 16, static_cast<uint64_t>(total));
  return f;
}

QByteArray RowFrame(const Row& r) {
  QByteArray f = ServerFrame(CMD_RESULT, r.seatBit);
  // Value(0..3) are big-endian words in this message.
  f[9] = static_cast<char>((r.base >> 8) & 0xFF);
  f[11] = static_cast<char>(r.base & 0xFF);
  f[14] = static_cast<char>((r.currency >> 8) & 0xFF);
  f[15] = static_cast<char>(r.currency & 0xFF);
  // The win type is split into two nibble bytes; for example, 0x25 gives byte 16 = 2 and byte 17 =
  // 5.
  f[16] = static_cast<char>(r.winType / 16);
  f[17] = static_cast<char>(r.winType % 16);
  for (int k = 0; k < 10; ++k) f[18 + k] = static_cast<char>(r.items[k]);
  f[28] = r.negate ? 1 : 0;
  f[31] = static_cast<char>(r.cap);
  PutLE64(f, 33, static_cast<uint64_t>(r.score));
  PutBytes(f, 41, gbk::Encode(r.level));
  // Slots start every five bytes (66, 71, 76, 81), so a list of more than four codes runs into the
  // next slot.
  PutLE64(f, 57, r.subtotal);
  // Later lists overwrite a longer earlier one, as on the wire.
  if (!r.anGang.empty()) PutList(f, 66, r.anGang);
  if (!r.mingGang.empty()) PutList(f, 71, r.mingGang);
  if (!r.peng.empty()) PutList(f, 76, r.peng);
  if (!r.hand.empty()) PutList(f, 81, r.hand);
  PutBytes(f, 235, gbk::Encode(r.result));
  return f;
}

QStringList Lines(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

SettleFixture::SettleFixture() { SeatFourPlayers(); }

void SettleFixture::SettleAll(int64_t bit1, int64_t bit2, int64_t bit4, int64_t bit8) {
  const int64_t totals[4] = {bit1, bit2, bit4, bit8};
  for (int i = 0; i < 4; ++i)
    Dispatch(SettleFrame(1 << i, totals[i] < 0 ? -totals[i] : totals[i], totals[i] < 0 ? 0 : 1));
}

void SettleFixture::Rows(const std::vector<Row>& rows) {
  for (const Row& r : rows) Dispatch(RowFrame(r));
}

}  // namespace qv::test
