// Pipes as the readers' input: a named pipe nothing writes to fails in bounded time, one written to
// (before or after the open) reads, and an unnamed pipe (a process substitution) is read however long
// its writer takes.
#include "core/input_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "core/failure.h"
#include "core/node_file.h"
#include "core/row_table.h"
#include "core/table_import.h"
#include "tests/core/number_fixtures.h"
#include "tests/core/temp_folder.h"

namespace quelvar {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;
using test::FailureOf;

const std::string kNodes = "0 100\r\n1.5 101.75\r\n3.2 103.875\r\n";
const std::string kTable = "distance,elevation\r\n0,100\r\n1.5,101.75\r\n3.2,103.875\r\n";

// What a load of the node file gives: its node count, or its failure.
std::string Loaded(const std::string& name) {
  ProfileStore store;
  RowTable rows;
  const std::string failure = FailureOf([&] { LoadNodeFile(name, store, rows); });
  return failure == "no failure" ? std::to_string(store.NodeCount) + " nodes" : failure;
}

std::string TableRead(const std::string& name) {
  std::string nodes;
  const std::string failure = FailureOf([&] { nodes = std::to_string(ReadTableFile(name).nodes.size()); });
  return failure == "no failure" ? nodes + " nodes" : failure;
}

// Writes `bytes` into the named pipe once a reader has opened it (after `after`), then closes it; a
// reader that never comes leaves it after two seconds, so that no test waits on it for ever.
std::thread WriterOf(const std::string& fifo, std::string bytes, milliseconds after = milliseconds(200)) {
  return std::thread([=] {
    std::this_thread::sleep_for(after);
    const auto until = steady_clock::now() + std::chrono::seconds(2);
    int fd;
    while ((fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0 && errno == ENXIO &&
           steady_clock::now() < until)
      std::this_thread::sleep_for(milliseconds(5));
    if (fd < 0) return;
    if (!bytes.empty()) {
      EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    close(fd);
  });
}

class Pipes : public ::testing::Test {
 protected:
  std::string Fifo(const std::string& name) const {
    const std::string path = folder_.Path(name);
    EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
    return path;
  }
  test::TempFolder folder_;
};

// Both readers, at once: each gives up after its five seconds, rather than wait for a writer.
TEST_F(Pipes, NamedWithoutAWriterFailInBoundedTime) {
  const std::string nodes = Fifo("nodes.txt"), table = Fifo("table.csv");
  const auto start = steady_clock::now();
  auto nodeLoad = std::async(std::launch::async, [&] { return Loaded(nodes); });
  auto tableRead = std::async(std::launch::async, [&] { return TableRead(table); });
  const bool ended = nodeLoad.wait_for(std::chrono::seconds(15)) == std::future_status::ready &&
                     tableRead.wait_for(std::chrono::seconds(1)) == std::future_status::ready;
  if (!ended) {  // a writer that comes and goes lets a waiting reader go, so that the test ends
    for (const std::string& fifo : {nodes, table}) close(open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
    FAIL() << "a reader still waits for a writer after 15 seconds";
  }
  EXPECT_EQ(nodeLoad.get(), kNothingWrittenToPipe);
  EXPECT_EQ(tableRead.get(), kNothingWrittenToPipe);
  EXPECT_GE(steady_clock::now() - start, kPipeWait);
  try {
    InputFile open(nodes, nullptr, milliseconds(50));
    ADD_FAILURE() << "opened a pipe nothing writes to";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Kind(), FailureKind::kNothingWrittenToPipe);
  }
}

// A writer that comes after the reader opened the pipe, writes and closes: read to its end. One that
// comes and goes without writing leaves an empty file.
TEST_F(Pipes, NamedAndWrittenToRead) {
  const std::string nodes = Fifo("nodes.txt"), table = Fifo("table.csv");
  std::thread writer = WriterOf(nodes, kNodes);
  EXPECT_EQ(Loaded(nodes), "3 nodes");
  writer.join();
  writer = WriterOf(table, kTable);
  EXPECT_EQ(TableRead(table), "3 nodes");
  writer.join();
  writer = WriterOf(nodes, "");
  EXPECT_EQ(Loaded(nodes), "0 nodes");
  writer.join();
}

// A process substitution's pipe, /dev/fd/N, read by both readers, and read however long its writer
// takes: longer than a named pipe is waited on.
TEST_F(Pipes, UnnamedReadHoweverLongTheWriterTakes) {
  const auto readThrough = [](const std::string& bytes, milliseconds late, const auto& read) {
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    std::thread writer([&] {
      std::this_thread::sleep_for(late);
      EXPECT_EQ(write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
      close(ends[1]);
    });
    const std::string got = read("/dev/fd/" + std::to_string(ends[0]));
    writer.join();
    close(ends[0]);
    return got;
  };
  EXPECT_EQ(readThrough(kNodes, milliseconds(0), Loaded), "3 nodes");
  EXPECT_EQ(readThrough(kTable, milliseconds(0), TableRead), "3 nodes");
  const auto readAll = [](const std::string& name) {
    const InputFile file(name, nullptr, milliseconds(50));
    std::string bytes;
    char buffer[256];
    for (ssize_t got; (got = read(file.fd(), buffer, sizeof buffer)) > 0;)
      bytes.append(buffer, static_cast<std::size_t>(got));
    return bytes;
  };
  EXPECT_EQ(readThrough(kNodes, milliseconds(300), readAll), kNodes);
}

}  // namespace
}  // namespace quelvar
