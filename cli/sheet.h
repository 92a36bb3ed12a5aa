#pragma once

#include <ostream>
#include <string>

namespace quelvar {

// quelvar-calc --sheet: the computation of one node file laid out for checking by hand, as TSV.
// A line saying what the values are, a row naming the columns, node 0, one row per segment
//   i  X[i]  H[i]  l[i]=DX[i]  H[i-1]+H[i]  (H[i-1]+H[i])*l[i]  [*0.001 in metres]  S
// then one NAME<TAB>VALUE row for each later value (L, 2*H0*L, ..., J) and the two result texts.
// Every value is the one the computation holds, in FullPrecisionText. Throws the load's and the
// computation's failures before anything is written.
void WriteSheet(const std::string& file, bool metres, std::ostream& out);

}  // namespace quelvar
