# Sourced by the benchmark scripts: the profiles they run on, the awk sum they are measured against,
# and the median of their times.

# Profiles as surveyed files hold them: distances with 2 decimals, elevations with 3, CR LF.
# Usage: make_profiles FOLDER COUNT NODES (files FOLDER/profile-00000.txt ...)
make_profiles() {
  local folder=$1 count=$2 nodes=$3
  mkdir -p "$folder"
  awk -v dir="$folder" -v count="$count" -v nodes="$nodes" 'BEGIN {
    for (f = 0; f < count; f++) {
      name = sprintf("%s/profile-%05d.txt", dir, f)
      x = 0; h = 100 + f % 50
      for (i = 0; i < nodes; i++) {
        printf "%.2f  %.3f\r\n", x, h > name
        x += 0.05 + (i * 7 + f) % 13 / 100; h += 0.02 + (i * 3 + f) % 11 / 1000
      }
      close(name)
    }
  }'
}

# The same sum the calculator forms, in awk's doubles: S = sum (H[i-1] + H[i]) * (X[i] - X[i-1]).
# shellcheck disable=SC2034  # used by the scripts that source this file
sum_awk='FNR == 1 { if (NR > 1) print file, x, (s - x * 2 * h0) / (x * x); file = FILENAME; s = 0; h0 = $2 }
FNR > 1 { s += (hp + $2) * ($1 - xp) }
{ xp = $1; hp = $2; x = $1 }
END { print file, x, (s - x * 2 * h0) / (x * x) }'

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
