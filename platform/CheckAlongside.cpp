#include "platform/CheckAlongside.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/Connection.h"
#include "platform/FileCheckMemo.h"

namespace tarn {

struct TCheckAlongside::TState {
  std::filesystem::path file;
  unsigned long long device = 0, inode = 0;
  std::mutex m;
  std::condition_variable changed;
  TVerdict verdict = TVerdict::Running;
  int refusal = SQLITE_OK;  // what a write to the file gets after a failed check
  std::atomic<bool> ending{false};
  sqlite3* db = nullptr;  // the check's connection while it is open (under m)
  std::thread thread;
};

namespace {

using TState = TCheckAlongside::TState;

// ---- The checks whose files' writes wait or are refused ---------------------

// Kept to the program's very end: a connection closed by a static object's end ends its check there.
std::mutex gatedMutex;
std::vector<std::shared_ptr<TState>>& Gated() {
  static auto* gated = new std::vector<std::shared_ptr<TState>>;
  return *gated;
}
// How many there are: a write lock of another file asks nothing more than this.
std::atomic<int> gatedCount{0};

void Ungate(const std::shared_ptr<TState>& state) {
  std::lock_guard lock(gatedMutex);
  auto& gated = Gated();
  const auto at = std::find(gated.begin(), gated.end(), state);
  if (at == gated.end()) return;
  gated.erase(at);
  gatedCount.fetch_sub(1, std::memory_order_release);
}

// The verdicts of the checks of the file: SQLite's code for its writes.
int AwaitChecks(unsigned long long device, unsigned long long inode) {
  std::vector<std::shared_ptr<TState>> checks;
  {
    std::lock_guard lock(gatedMutex);
    for (const auto& s : Gated())
      if (s->device == device && s->inode == inode) checks.push_back(s);
  }
  for (const auto& s : checks) {
    std::unique_lock lock(s->m);
    s->changed.wait(lock, [&] { return s->verdict != TCheckAlongside::TVerdict::Running; });
    if (s->verdict == TCheckAlongside::TVerdict::Failed) return s->refusal;
  }
  return SQLITE_OK;
}

bool IdentityOf(const char* name, unsigned long long& device, unsigned long long& inode) {
  struct stat st {};
  if (!name || ::stat(name, &st) != 0) return false;
  device = static_cast<unsigned long long>(st.st_dev);
  inode = static_cast<unsigned long long>(st.st_ino);
  return true;
}

// ---- The gate: SQLite's file access of the main database files, wrapped ------

struct TGateFile {
  sqlite3_file base;
  sqlite3_file* real;  // the wrapped file, right behind this one
  unsigned long long device, inode;
  bool known;  // its identity was read at its open
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<TGateFile*>(f)->real; }

int GateClose(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int GateRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), buf, n, at); }
int GateWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
  return Real(f)->pMethods->xWrite(Real(f), buf, n, at);
}
int GateTruncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int GateSync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int GateFileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
// Every write to a database file starts with its reserved lock; a reader
// that rolls back a cut-off commit goes from its read lock straight to the
// exclusive one, and is not held (it puts back what was there).
int GateLock(sqlite3_file* f, int level) {
  const TGateFile* g = reinterpret_cast<TGateFile*>(f);
  if (level == SQLITE_LOCK_RESERVED && g->known && gatedCount.load(std::memory_order_acquire) > 0)
    if (const int rc = AwaitChecks(g->device, g->inode); rc != SQLITE_OK) return rc;
  return Real(f)->pMethods->xLock(Real(f), level);
}
int GateUnlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int GateCheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int GateFileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int GateSectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int GateDeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int GateShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->iVersion >= 2 ? Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out)
                                          : SQLITE_IOERR_SHMMAP;
}
int GateShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->iVersion >= 2 ? Real(f)->pMethods->xShmLock(Real(f), offset, n, flags) : SQLITE_IOERR_SHMLOCK;
}
void GateShmBarrier(sqlite3_file* f) {
  if (Real(f)->pMethods->iVersion >= 2) Real(f)->pMethods->xShmBarrier(Real(f));
}
int GateShmUnmap(sqlite3_file* f, int deleteFlag) {
  return Real(f)->pMethods->iVersion >= 2 ? Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag) : SQLITE_OK;
}
int GateFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
  if (Real(f)->pMethods->iVersion >= 3) return Real(f)->pMethods->xFetch(Real(f), at, n, out);
  *out = nullptr;
  return SQLITE_OK;
}
int GateUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
  return Real(f)->pMethods->iVersion >= 3 ? Real(f)->pMethods->xUnfetch(Real(f), at, p) : SQLITE_OK;
}

const sqlite3_io_methods kGateMethods = {
    3,         GateClose,       GateRead,         GateWrite,      GateTruncate,   GateSync,
    GateFileSize, GateLock,     GateUnlock,       GateCheckReservedLock, GateFileControl, GateSectorSize,
    GateDeviceCharacteristics, GateShmMap, GateShmLock, GateShmBarrier, GateShmUnmap, GateFetch, GateUnfetch};

sqlite3_vfs gateVfs;
sqlite3_vfs* Wrapped() { return static_cast<sqlite3_vfs*>(gateVfs.pAppData); }

int GateOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  // Only the main database files take the write lock; the rest open as they are.
  if (!(flags & SQLITE_OPEN_MAIN_DB) || !name) return Wrapped()->xOpen(Wrapped(), name, file, flags, outFlags);
  auto* g = reinterpret_cast<TGateFile*>(file);
  std::memset(g, 0, sizeof *g);
  g->real = reinterpret_cast<sqlite3_file*>(g + 1);
  const int rc = Wrapped()->xOpen(Wrapped(), name, g->real, flags, outFlags);
  if (!g->real->pMethods) return rc;  // nothing to close
  g->known = IdentityOf(name, g->device, g->inode);
  g->base.pMethods = &kGateMethods;
  return rc;
}
int GateDelete(sqlite3_vfs*, const char* name, int sync) { return Wrapped()->xDelete(Wrapped(), name, sync); }
int GateAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
  return Wrapped()->xAccess(Wrapped(), name, flags, out);
}
int GateFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return Wrapped()->xFullPathname(Wrapped(), name, n, out);
}
void* GateDlOpen(sqlite3_vfs*, const char* name) { return Wrapped()->xDlOpen(Wrapped(), name); }
void GateDlError(sqlite3_vfs*, int n, char* out) { Wrapped()->xDlError(Wrapped(), n, out); }
void (*GateDlSym(sqlite3_vfs*, void* lib, const char* symbol))(void) { return Wrapped()->xDlSym(Wrapped(), lib, symbol); }
void GateDlClose(sqlite3_vfs*, void* lib) { Wrapped()->xDlClose(Wrapped(), lib); }
int GateRandomness(sqlite3_vfs*, int n, char* out) { return Wrapped()->xRandomness(Wrapped(), n, out); }
int GateSleep(sqlite3_vfs*, int microseconds) { return Wrapped()->xSleep(Wrapped(), microseconds); }
int GateCurrentTime(sqlite3_vfs*, double* out) { return Wrapped()->xCurrentTime(Wrapped(), out); }
int GateGetLastError(sqlite3_vfs*, int n, char* out) {
  return Wrapped()->xGetLastError ? Wrapped()->xGetLastError(Wrapped(), n, out) : 0;
}
int GateCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return Wrapped()->xCurrentTimeInt64(Wrapped(), out); }
int GateSetSystemCall(sqlite3_vfs*, const char* name, sqlite3_syscall_ptr call) {
  return Wrapped()->xSetSystemCall(Wrapped(), name, call);
}
sqlite3_syscall_ptr GateGetSystemCall(sqlite3_vfs*, const char* name) {
  return Wrapped()->xGetSystemCall(Wrapped(), name);
}
const char* GateNextSystemCall(sqlite3_vfs*, const char* name) { return Wrapped()->xNextSystemCall(Wrapped(), name); }

// ---- The check -------------------------------------------------------------

// The check's read lock is waited for as long as another computer holds the
// file for a commit, until the check is ended.
int WaitUnlessEnding(void* state, int) {
  auto* s = static_cast<TState*>(state);
  if (s->ending.load()) return 0;
  sqlite3_sleep(20);
  return s->ending.load() ? 0 : 1;
}

int Step(sqlite3* db, const char* sql, std::string* firstColumn = nullptr) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
      if (firstColumn && firstColumn->empty()) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        *firstColumn = text ? text : "";
      }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return rc;
}

// The whole check under one read lock, and the file's stamp under it; the
// stamp is remembered once the check passed. SQLite's code of the failure.
int CheckFile(const std::shared_ptr<TState>& s) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(s->file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) {
    {
      std::lock_guard lock(s->m);
      s->db = db;
    }
    sqlite3_extended_result_codes(db, 0);
    sqlite3_busy_handler(db, WaitUnlessEnding, s.get());
    std::string verdict;
    std::optional<TFileStamp> stamp;
    rc = s->ending.load() ? SQLITE_INTERRUPT : Step(db, "PRAGMA query_only=1");
    if (rc == SQLITE_OK) rc = Step(db, "BEGIN");
    if (rc == SQLITE_OK) rc = Step(db, "SELECT count(*) FROM sqlite_schema");  // takes the read lock
    if (rc == SQLITE_OK) {
      stamp = StampOfOpenFile(db, s->file);
      rc = Step(db, "PRAGMA quick_check(1)", &verdict);
    }
    Step(db, "COMMIT");
    if (rc == SQLITE_OK && verdict != "ok") rc = SQLITE_CORRUPT;
    if (rc == SQLITE_OK && stamp && !s->ending.load()) RememberCheck(s->file, *stamp);
  }
  {
    std::lock_guard lock(s->m);
    s->db = nullptr;
  }
  sqlite3_close(db);
  return rc;
}

}  // namespace

void InstallWriteGate() {
  static const bool installed = [] {
    sqlite3_vfs* wrapped = sqlite3_vfs_find(nullptr);
    if (!wrapped) return false;
    gateVfs = *wrapped;
    gateVfs.iVersion = std::min(wrapped->iVersion, 3);
    gateVfs.szOsFile = static_cast<int>(sizeof(TGateFile)) + wrapped->szOsFile;
    gateVfs.pNext = nullptr;
    gateVfs.zName = "tarn-gate";
    gateVfs.pAppData = wrapped;
    gateVfs.xOpen = GateOpen;
    gateVfs.xDelete = GateDelete;
    gateVfs.xAccess = GateAccess;
    gateVfs.xFullPathname = GateFullPathname;
    gateVfs.xDlOpen = GateDlOpen;
    gateVfs.xDlError = GateDlError;
    gateVfs.xDlSym = GateDlSym;
    gateVfs.xDlClose = GateDlClose;
    gateVfs.xRandomness = GateRandomness;
    gateVfs.xSleep = GateSleep;
    gateVfs.xCurrentTime = GateCurrentTime;
    gateVfs.xGetLastError = GateGetLastError;
    if (gateVfs.iVersion >= 2) gateVfs.xCurrentTimeInt64 = GateCurrentTimeInt64;
    if (gateVfs.iVersion >= 3) {
      gateVfs.xSetSystemCall = GateSetSystemCall;
      gateVfs.xGetSystemCall = GateGetSystemCall;
      gateVfs.xNextSystemCall = GateNextSystemCall;
    }
    return sqlite3_vfs_register(&gateVfs, 1) == SQLITE_OK;
  }();
  (void)installed;
}

TCheckAlongside::TCheckAlongside(const std::filesystem::path& file, std::function<void(int)> failed)
    : state_(std::make_shared<TState>()) {
  InstallWriteGate();
  state_->file = file;
  // A file whose identity cannot be read cannot be told from another at its write lock: its writes are not held.
  const bool known = IdentityOf(file.c_str(), state_->device, state_->inode);
  if (known) {
    std::lock_guard lock(gatedMutex);
    Gated().push_back(state_);
    gatedCount.fetch_add(1, std::memory_order_release);
  }
  state_->thread = std::thread([s = state_, failed = std::move(failed)] {
    // A read lock refused without waiting (where waiting could hold up another computer for good) is asked again.
    int rc = CheckFile(s);
    while (rc == SQLITE_BUSY && !s->ending.load()) {
      sqlite3_sleep(100);
      rc = CheckFile(s);
    }
    TVerdict verdict = TVerdict::Passed;
    {
      std::lock_guard lock(s->m);
      if (s->ending.load()) verdict = TVerdict::Ended;
      else if (rc != SQLITE_OK) verdict = TVerdict::Failed;
      s->verdict = verdict;
      s->refusal = rc;
    }
    s->changed.notify_all();
    // A failed check holds the file's writes until its owner ends it.
    if (verdict != TVerdict::Failed) Ungate(s);
    if (verdict != TVerdict::Failed || !failed) return;
    if (QCoreApplication* app = QCoreApplication::instance())
      QMetaObject::invokeMethod(
          app,
          [s, failed, rc] {
            if (!s->ending.load()) failed(rc);
          },
          Qt::QueuedConnection);
  });
}

TCheckAlongside::~TCheckAlongside() {
  state_->ending = true;
  {
    std::lock_guard lock(state_->m);
    if (state_->db) sqlite3_interrupt(state_->db);
  }
  if (state_->thread.joinable()) state_->thread.join();
  Ungate(state_);
}

TCheckAlongside::TVerdict TCheckAlongside::Verdict() const {
  std::lock_guard lock(state_->m);
  return state_->verdict;
}

TCheckAlongside::TVerdict TCheckAlongside::Wait() const {
  std::unique_lock lock(state_->m);
  state_->changed.wait(lock, [&] { return state_->verdict != TVerdict::Running; });
  return state_->verdict;
}

}  // namespace tarn
