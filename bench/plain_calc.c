/* The speed anchor for quelvar-calc: what a plain C program does with the same files, each read with
 * read() into one buffer and parsed with strtod, the same weighted sum and slope formed in doubles
 * and printed as quelvar-calc prints them. It is not exact to the program's rules (doubles, no 6-byte
 * store, a line is two numbers and the rest); it is what the calculator's time is measured against.
 * Usage: plain_calc FILE... */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static char buffer[1 << 20];

static int sum_file(const char* name) {
  int fd = open(name, O_RDONLY);
  if (fd < 0) {
    perror(name);
    return 1;
  }
  size_t size = 0;
  for (;;) {
    ssize_t got = read(fd, buffer + size, sizeof buffer - 1 - size);
    if (got <= 0) break;
    size += (size_t)got;
  }
  close(fd);
  buffer[size] = '\0';

  char* p = buffer;
  double s = 0, x_first = 0, h_first = 0, x_last = 0, h_last = 0;
  long n = 0;
  for (;;) {
    char* end;
    double x = strtod(p, &end);
    if (end == p) break;
    p = end;
    double h = strtod(p, &end);
    if (end == p) break;
    p = end;
    if (n == 0) {
      x_first = x;
      h_first = h;
    } else {
      s += (h_last + h) * (x - x_last);
    }
    x_last = x;
    h_last = h;
    ++n;
    while (*p && *p != '\n') ++p;
  }
  (void)x_first;
  if (n < 2) {
    fprintf(stderr, "%s: fewer than two nodes\n", name);
    return 1;
  }
  printf("%s\t%6.3f(km)\t%.4f(\xE2\x80\xB0)\n", name, x_last, (s - x_last * 2 * h_first) / (x_last * x_last));
  return 0;
}

int main(int argc, char** argv) {
  int status = 0;
  for (int i = 1; i < argc; ++i) status |= sum_file(argv[i]);
  return status;
}
