#pragma once
// A SQLite file layer for the tests that break the store on purpose: it kills the process right
// after its Nth write to the store's journal, or fails every write as a full disk does. Each
// call is passed to the real file otherwise.

#include <signal.h>
#include <sqlite3.h>

#include <string>

#include "engine/store/Prefs.hpp"

namespace store_files {

struct Faults {
  int killAfterJournalWrite = 0;  // 0: never kill
  int failWrites = 0;             // an SQLite code every write returns (SQLITE_FULL); 0: none
};

namespace detail {

inline sqlite3_vfs* realVfs = nullptr;
inline Faults faults;

struct CountingFile {
  sqlite3_file base;
  sqlite3_file* real;
  bool journal;
};

inline sqlite3_file* Real(sqlite3_file* f) {
  return reinterpret_cast<CountingFile*>(f)->real;
}

inline int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  if (faults.failWrites) return faults.failWrites;
  const int rc = Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
  if (reinterpret_cast<CountingFile*>(f)->journal && faults.killAfterJournalWrite > 0 &&
      --faults.killAfterJournalWrite == 0)
    raise(SIGKILL);
  return rc;
}

inline int Close(sqlite3_file* f) {
  return Real(f)->pMethods->xClose(Real(f));
}

inline sqlite3_io_methods methods;  // the real file's methods, on the real file; xWrite counted

// Each forwarder passes the call to the real file.
template <auto Member, class... Args>
inline auto Forward(sqlite3_file* f, Args... args) {
  return (Real(f)->pMethods->*Member)(Real(f), args...);
}

inline void FillMethods(const sqlite3_io_methods& real) {
  methods = real;
  methods.xClose = Close;
  methods.xWrite = Write;
  methods.xRead = Forward<&sqlite3_io_methods::xRead, void*, int, sqlite3_int64>;
  methods.xTruncate = Forward<&sqlite3_io_methods::xTruncate, sqlite3_int64>;
  methods.xSync = Forward<&sqlite3_io_methods::xSync, int>;
  methods.xFileSize = Forward<&sqlite3_io_methods::xFileSize, sqlite3_int64*>;
  methods.xLock = Forward<&sqlite3_io_methods::xLock, int>;
  methods.xUnlock = Forward<&sqlite3_io_methods::xUnlock, int>;
  methods.xCheckReservedLock = Forward<&sqlite3_io_methods::xCheckReservedLock, int*>;
  methods.xFileControl = Forward<&sqlite3_io_methods::xFileControl, int, void*>;
  methods.xSectorSize = Forward<&sqlite3_io_methods::xSectorSize>;
  methods.xDeviceCharacteristics = Forward<&sqlite3_io_methods::xDeviceCharacteristics>;
  if (real.iVersion >= 2) {
    methods.xShmMap = Forward<&sqlite3_io_methods::xShmMap, int, int, int, void volatile**>;
    methods.xShmLock = Forward<&sqlite3_io_methods::xShmLock, int, int, int>;
    methods.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
    methods.xShmUnmap = Forward<&sqlite3_io_methods::xShmUnmap, int>;
  }
  if (real.iVersion >= 3) {
    methods.xFetch = Forward<&sqlite3_io_methods::xFetch, sqlite3_int64, int, void**>;
    methods.xUnfetch = Forward<&sqlite3_io_methods::xUnfetch, sqlite3_int64, void*>;
  }
}

inline int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = reinterpret_cast<CountingFile*>(f);
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  file->journal =
      name && std::string(name).ends_with(std::string(engine::Prefs::kFileName) + "-wal");
  const int rc = realVfs->xOpen(realVfs, name, file->real, flags, outFlags);
  if (rc != SQLITE_OK || !file->real->pMethods) {
    file->base.pMethods = nullptr;
    return rc;
  }
  FillMethods(*file->real->pMethods);
  file->base.pMethods = &methods;
  return rc;
}

}  // namespace detail

// Makes the layer SQLite's default for the rest of the process (a child's, in these tests).
inline void Install(Faults wanted) {
  using namespace detail;
  static sqlite3_vfs vfs;
  realVfs = sqlite3_vfs_find(nullptr);
  vfs = *realVfs;
  vfs.zName = "faulty";
  vfs.szOsFile = static_cast<int>(sizeof(CountingFile)) + realVfs->szOsFile;
  vfs.xOpen = Open;
  faults = wanted;
  sqlite3_vfs_register(&vfs, 1);
}

}  // namespace store_files
