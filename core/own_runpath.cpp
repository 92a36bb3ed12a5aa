/*
 * Reads the search folders recorded in the running program's own ELF file. OwnRunpath finds the
 * executable, RunpathOf walks its program headers and dynamic section to the raw text, and
 * OwnRunpath splits that at colons, passing each piece through ExpandOrigin. A file that cannot be
 * opened or parsed gives an empty list, just as one without the entry does.
 */
#include "core/own_runpath.h"

#include <elf.h>
#include <link.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

namespace quelvar {
namespace {

constexpr std::size_t kMaxRunpath = 1 << 16;

template <class T>
bool ReadAt(std::ifstream& in, std::uint64_t offset, T& value) {
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(reinterpret_cast<char*>(&value), sizeof value);
  return static_cast<bool>(in);
}

// The RUNPATH text of an ELF file of this program's class, or nothing.
std::optional<std::string> RunpathOf(const std::filesystem::path& program) {
  std::ifstream in(program, std::ios::binary);
  ElfW(Ehdr) header{};
  // The ElfW types have the layout of this build's word size, and the loop below steps by
  // sizeof(ElfW(Phdr)), so a file of another class or entry size would be misread.
  if (!ReadAt(in, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) ||
      header.e_phentsize != sizeof(ElfW(Phdr)))
    return std::nullopt;
  std::vector<ElfW(Phdr)> segments(header.e_phnum);
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (!ReadAt(in, header.e_phoff + i * sizeof(ElfW(Phdr)), segments[i])) return std::nullopt;
  }
  // Where in the file an address of the loaded program lies.
  const auto fileOffset = [&](std::uint64_t address) -> std::optional<std::uint64_t> {
    for (const ElfW(Phdr) & s : segments) {
      // Bounded by p_filesz, since memory beyond it has no bytes in the file. With p_vaddr 0x2000
      // and p_offset 0x1000, address 0x2345 lies at 0x1345.
      if (s.p_type == PT_LOAD && address >= s.p_vaddr && address < s.p_vaddr + s.p_filesz)
        return s.p_offset + (address - s.p_vaddr);
    }
    return std::nullopt;
  };
  std::optional<std::uint64_t> strings, runpath, rpath;
  for (const ElfW(Phdr) & s : segments) {
    if (s.p_type != PT_DYNAMIC) continue;
    for (std::uint64_t at = s.p_offset; at + sizeof(ElfW(Dyn)) <= s.p_offset + s.p_filesz;
         at += sizeof(ElfW(Dyn))) {
      ElfW(Dyn) entry{};
      if (!ReadAt(in, at, entry) || entry.d_tag == DT_NULL) break;
      // DT_STRTAB holds an address, but the two path tags hold offsets into that string table;
      // they are added only after the loop because the entries may come in any order.
      if (entry.d_tag == DT_STRTAB) strings = fileOffset(entry.d_un.d_ptr);
      if (entry.d_tag == DT_RUNPATH) runpath = entry.d_un.d_val;
      if (entry.d_tag == DT_RPATH) rpath = entry.d_un.d_val;
    }
  }
  if (!runpath) runpath = rpath;  // the loader, too, takes DT_RPATH only without DT_RUNPATH
  if (!strings || !runpath) return std::nullopt;
  in.seekg(static_cast<std::streamoff>(*strings + *runpath));
  std::string text;
  for (char c; text.size() < kMaxRunpath && in.get(c) && c != '\0';) text += c;
  return text;
}

std::string ExpandOrigin(std::string entry, const std::string& origin) {
  for (const std::string name : {"${ORIGIN}", "$ORIGIN"}) {
    for (std::size_t at; (at = entry.find(name)) != std::string::npos;)
      entry.replace(at, name.size(), origin);
  }
  return entry;
}

}  // namespace

std::vector<std::string> OwnRunpath() {
  std::error_code error;
  // Resolves the link, so that parent_path() below is the executable's real folder and not
  // /proc/self.
  const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", error);
  if (error) return {};
  const std::optional<std::string> runpath = RunpathOf(program);
  if (!runpath) return {};
  std::vector<std::string> folders;
  std::size_t start = 0;
  // For "/a:/b" start goes 0, 3, 6 and the loop ends past size 5.
  while (start <= runpath->size()) {
    const std::size_t end = std::min(runpath->find(':', start), runpath->size());
    const std::string folder =
        ExpandOrigin(runpath->substr(start, end - start), program.parent_path().string());
    // Tested after expansion, so "$ORIGIN/lib" passes as absolute.
    if (!folder.empty() && folder.front() == '/') folders.push_back(folder);
    start = end + 1;
  }
  return folders;
}

}  // namespace quelvar
