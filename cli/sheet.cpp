/*
 * Prints the working of one node file as tab-separated rows, from the nodes through the running
 * sum to the final slope. The loaded store supplies X, H and DX, while the SlopeWorking supplies
 * the sums and products, so nothing is calculated again here. The metres flag decides which rows
 * and columns appear, because the scaling by 0.001 is a step of its own in that case.
 */
#include "cli/sheet.h"

#include <vector>

#include "cli/calculator_texts.h"
#include "cli/reused_store.h"
#include "core/full_precision_text.h"
#include "core/length_and_slope.h"
#include "core/node_file.h"
#include "core/row_table.h"
#include "core/table_text.h"

namespace quelvar {
namespace {

std::string Text(Extended value) { return FullPrecisionText(value); }
std::string Text(Real48 value) { return FullPrecisionText(value.ToExtended()); }

// Tabs go between fields, so an empty field still holds its column.
void Row(std::ostream& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) out << (i > 0 ? "\t" : "") << fields[i];
  out << '\n';
}

}  // namespace

void WriteSheet(const std::string& file, bool metres, std::ostream& out) {
  ProfileStore& store = ReusedStore();
  RowTable rows;
  LoadNodeFile(file, store, rows);
  const SlopeWorking w = WorkLengthAndSlope(store, metres);

  out << "# " << calculator_texts::SheetNote(PrintableText(file), metres ? "m" : "km") << '\n';
  std::vector<std::string> header = {"i", "X[i]", "H[i]", "l[i]=DX[i]", "H[i-1]+H[i]", "(H[i-1]+H[i])*l[i]"};
  // The optional column sits before S in the header, in node 0's row and in the segment rows
  // alike: 8 fields in metres, 7 in km. A change to one of the three has to be made in the others.
  if (metres) header.push_back("(H[i-1]+H[i])*l[i]*0.001");
  header.push_back("S");
  Row(out, header);

  // Node 0 ends no segment, so its length, pair sum and product stay empty and S starts at 0.
  std::vector<std::string> start = {"0", Text(store.X[0]), Text(store.H[0]), "", "", ""};
  if (metres) start.push_back("");
  start.push_back("0");
  Row(out, start);
  for (const SlopeSegment& s : w.segments) {
    // The segment's node is its far end: the row for node 3 shows DX[3] and H[2]+H[3].
    const auto i = static_cast<std::size_t>(s.node);
    std::vector<std::string> row = {std::to_string(s.node), Text(store.X[i]), Text(store.H[i]),
                                    Text(store.DX[i]),      Text(s.pairSum),  Text(s.product)};
    if (metres) row.push_back(Text(s.term));
    row.push_back(Text(s.sum));
    Row(out, row);
  }

  Row(out, {"L=X[n-1]", Text(w.length)});
  Row(out, {"2*H0*L", Text(w.twiceFirstLength)});
  if (metres) {
    Row(out, {"0.001", Text(w.thousandth)});
    Row(out, {"2*H0*L*0.001", Text(w.scaledTwiceFirstLength)});
    Row(out, {"S-2*H0*L*0.001", Text(w.difference)});
    Row(out, {"numerator=(S-2*H0*L*0.001)*1000000", Text(w.numerator)});
  } else {
    Row(out, {"numerator=S-2*H0*L", Text(w.numerator)});
  }
  Row(out, {"L*L", Text(w.lengthSquared)});
  Row(out, {"J=numerator/(L*L)", Text(w.slope)});
  if (metres) Row(out, {"L*0.001", Text(w.lengthKm)});
  Row(out, {"length", ResultToUtf8(w.texts.length)});
  Row(out, {"slope", ResultToUtf8(w.texts.slope)});
}

}  // namespace quelvar
