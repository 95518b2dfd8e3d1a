// A library's `stderr` lives in a slot of its global offset table, filled by the dynamic loader
// with the address of the C library's variable. Pointing that one slot at a variable of our own
// that holds a stream on /dev/null changes what the library writes to, and nothing else.
#include "audio/library_stderr.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace audio {
namespace {

struct DynamicTables {
  const ElfW(Sym) * symbols = nullptr;
  const char* names = nullptr;
  const ElfW(Rela) * relocations = nullptr;
  std::size_t relocationBytes = 0;
};

// The loader adjusts these addresses by the load address on most systems and leaves them as
// written on a few; an address below the load address is one it left.
std::uintptr_t Loaded(const link_map* map, ElfW(Addr) address) {
  return address < map->l_addr ? map->l_addr + address : address;
}

DynamicTables ReadDynamic(const link_map* map) {
  DynamicTables tables;
  for (const ElfW(Dyn)* entry = map->l_ld; entry->d_tag != DT_NULL; ++entry) {
    switch (entry->d_tag) {
      case DT_SYMTAB:
        tables.symbols = reinterpret_cast<const ElfW(Sym)*>(Loaded(map, entry->d_un.d_ptr));
        break;
      case DT_STRTAB:
        tables.names = reinterpret_cast<const char*>(Loaded(map, entry->d_un.d_ptr));
        break;
      case DT_RELA:
        tables.relocations = reinterpret_cast<const ElfW(Rela)*>(Loaded(map, entry->d_un.d_ptr));
        break;
      case DT_RELASZ:
        tables.relocationBytes = entry->d_un.d_val;
        break;
      default:
        break;
    }
  }
  return tables;
}

// The symbol index of a relocation, by the width of this system's ELF.
std::size_t RelocationSymbol(ElfW(Xword) info) {
  if constexpr (sizeof(ElfW(Xword)) == 8) {
    return static_cast<std::size_t>(ELF64_R_SYM(info));
  } else {
    return static_cast<std::size_t>(ELF32_R_SYM(info));
  }
}

struct ReadOnlySearch {
  ElfW(Addr) base;
  std::uintptr_t slot;
  std::uintptr_t page;
  bool readOnly = false;
};

// Whether the loader made the slot's page read-only after relocating: the pages wholly inside
// the library's RELRO segment; a partial last page stays writable.
bool InReadOnlyPage(const link_map* map, std::uintptr_t slot, std::uintptr_t page) {
  ReadOnlySearch search{map->l_addr, slot, page};
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) {
        auto* wanted = static_cast<ReadOnlySearch*>(data);
        if (info->dlpi_addr != wanted->base) return 0;
        for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& header = info->dlpi_phdr[i];
          if (header.p_type != PT_GNU_RELRO) continue;
          const std::uintptr_t start = (info->dlpi_addr + header.p_vaddr) & ~(wanted->page - 1);
          const std::uintptr_t end = (info->dlpi_addr + header.p_vaddr + header.p_memsz) & ~(wanted->page - 1);
          if (wanted->slot >= start && wanted->slot < end) wanted->readOnly = true;
        }
        return 1;
      },
      &search);
  return search.readOnly;
}

// Writes `value` into the slot, lifting the read-only protection the loader put on its page for
// the moment of the write.
void WriteSlot(const link_map* map, void** slot, void* value) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto address = reinterpret_cast<std::uintptr_t>(slot);
  if (!InReadOnlyPage(map, address, page)) {
    *slot = value;
    return;
  }
  void* const pageStart = reinterpret_cast<void*>(address & ~(page - 1));
  if (mprotect(pageStart, page, PROT_READ | PROT_WRITE) != 0) return;
  *slot = value;
  mprotect(pageStart, page, PROT_READ);
}

}  // namespace

void DiscardLibraryStderr(void* library) noexcept {
  // Lives as long as the library: never closed.
  static FILE* discarded = std::fopen("/dev/null", "w");
  if (discarded == nullptr || library == nullptr) return;
  link_map* map = nullptr;
  if (dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr) return;
  const DynamicTables tables = ReadDynamic(map);
  if (tables.symbols == nullptr || tables.names == nullptr || tables.relocations == nullptr) return;
  const std::size_t count = tables.relocationBytes / sizeof(ElfW(Rela));
  for (std::size_t i = 0; i < count; ++i) {
    const ElfW(Rela)& relocation = tables.relocations[i];
    const ElfW(Sym)& symbol = tables.symbols[RelocationSymbol(relocation.r_info)];
    if (std::strcmp(tables.names + symbol.st_name, "stderr") != 0) continue;
    auto** slot = reinterpret_cast<void**>(map->l_addr + relocation.r_offset);
    // Only a slot that holds exactly the address of the C library's `stderr` is changed.
    if (*slot == static_cast<void*>(&stderr)) WriteSlot(map, slot, static_cast<void*>(&discarded));
  }
}

}  // namespace audio
