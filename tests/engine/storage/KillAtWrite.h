#pragma once
// Kills a child process right before its n-th file write through SQLite, for n = 1, 2, … until
// the child gets through: the test sees the store after a kill at every write point of a piece of
// work. The writes are counted by a thin file layer put in front of SQLite's own (writes,
// truncations and syncs of the store file and its journal all count).
//
//     KillAtEveryWrite(
//         [&] { /* parent: make the folder as it is before the work */ },
//         [&] { /* child: open the store, get ready; nothing counted yet */ },
//         [&] { /* child: the work, every write counted */ },
//         [&](int killedAt) { /* parent: check the folder; killedAt 0 when the child finished */ });

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/core/Singletons.h"
#include "engine/storage/PrefStore.h"

namespace engine::test {

namespace killwrite {

inline sqlite3_vfs*& Real() {
    static sqlite3_vfs* real = nullptr;
    return real;
}
inline int& WritesLeft() {
    static int left = -1;  // negative: not armed
    return left;
}

inline void CountWrite() {
    int& left = WritesLeft();
    if (left < 0) return;
    if (left-- == 0) ::kill(::getpid(), SIGKILL);
}

struct File {
    sqlite3_file base;
    sqlite3_file* real;  // follows this struct in the same allocation
};

inline sqlite3_file* R(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}

inline int Close(sqlite3_file* f) {
    const int rc = R(f)->pMethods ? R(f)->pMethods->xClose(R(f)) : SQLITE_OK;
    return rc;
}
inline int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
    return R(f)->pMethods->xRead(R(f), p, n, o);
}
inline int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
    CountWrite();
    return R(f)->pMethods->xWrite(R(f), p, n, o);
}
inline int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    CountWrite();
    return R(f)->pMethods->xTruncate(R(f), size);
}
inline int Sync(sqlite3_file* f, int flags) {
    CountWrite();
    return R(f)->pMethods->xSync(R(f), flags);
}
inline int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return R(f)->pMethods->xFileSize(R(f), size);
}
inline int Lock(sqlite3_file* f, int l) {
    return R(f)->pMethods->xLock(R(f), l);
}
inline int Unlock(sqlite3_file* f, int l) {
    return R(f)->pMethods->xUnlock(R(f), l);
}
inline int CheckReservedLock(sqlite3_file* f, int* out) {
    return R(f)->pMethods->xCheckReservedLock(R(f), out);
}
inline int FileControl(sqlite3_file* f, int op, void* arg) {
    return R(f)->pMethods->xFileControl(R(f), op, arg);
}
inline int SectorSize(sqlite3_file* f) {
    return R(f)->pMethods->xSectorSize(R(f));
}
inline int DeviceCharacteristics(sqlite3_file* f) {
    return R(f)->pMethods->xDeviceCharacteristics(R(f));
}
inline int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return R(f)->pMethods->xShmMap(R(f), region, size, extend, out);
}
inline int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return R(f)->pMethods->xShmLock(R(f), offset, n, flags);
}
inline void ShmBarrier(sqlite3_file* f) {
    R(f)->pMethods->xShmBarrier(R(f));
}
inline int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return R(f)->pMethods->xShmUnmap(R(f), deleteFlag);
}

inline const sqlite3_io_methods kMethods = {
    2,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    nullptr,
    nullptr,
};

inline int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->base.pMethods = nullptr;
    const int rc = Real()->xOpen(Real(), name, file->real, flags, outFlags);
    if (file->real->pMethods) file->base.pMethods = &kMethods;
    return rc;
}
inline int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    CountWrite();
    return Real()->xDelete(Real(), name, syncDir);
}
inline int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return Real()->xAccess(Real(), name, flags, out);
}
inline int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return Real()->xFullPathname(Real(), name, n, out);
}
inline void* DlOpen(sqlite3_vfs*, const char* name) {
    return Real()->xDlOpen(Real(), name);
}
inline void DlError(sqlite3_vfs*, int n, char* out) {
    Real()->xDlError(Real(), n, out);
}
inline void (*DlSym(sqlite3_vfs*, void* h, const char* sym))(void) {
    return Real()->xDlSym(Real(), h, sym);
}
inline void DlClose(sqlite3_vfs*, void* h) {
    Real()->xDlClose(Real(), h);
}
inline int Randomness(sqlite3_vfs*, int n, char* out) {
    return Real()->xRandomness(Real(), n, out);
}
inline int Sleep(sqlite3_vfs*, int us) {
    return Real()->xSleep(Real(), us);
}
inline int CurrentTime(sqlite3_vfs*, double* out) {
    return Real()->xCurrentTime(Real(), out);
}
inline int GetLastError(sqlite3_vfs*, int n, char* out) {
    return Real()->xGetLastError ? Real()->xGetLastError(Real(), n, out) : 0;
}

// Made the default, so every store opened afterwards in this process goes through it.
inline void Install() {
    static sqlite3_vfs vfs{};
    if (Real()) return;
    sqlite3_initialize();
    Real() = sqlite3_vfs_find(nullptr);
    vfs.iVersion = 1;
    vfs.szOsFile = static_cast<int>(sizeof(File)) + Real()->szOsFile;
    vfs.mxPathname = Real()->mxPathname;
    vfs.zName = "cove-killwrite";
    vfs.xOpen = Open;
    vfs.xDelete = Delete;
    vfs.xAccess = Access;
    vfs.xFullPathname = FullPathname;
    vfs.xDlOpen = DlOpen;
    vfs.xDlError = DlError;
    vfs.xDlSym = DlSym;
    vfs.xDlClose = DlClose;
    vfs.xRandomness = Randomness;
    vfs.xSleep = Sleep;
    vfs.xCurrentTime = CurrentTime;
    vfs.xGetLastError = GetLastError;
    sqlite3_vfs_register(&vfs, 1);
}

}  // namespace killwrite

/// See the top of this file. Returns how many kill points were tried (the writes of the work).
inline int KillAtEveryWrite(const std::function<void()>& prepare, const std::function<void()>& childSetUp,
                            const std::function<void()>& work, const std::function<void(int killedAt)>& check,
                            int maxWrites = 2000) {
    for (int n = 1; n <= maxWrites; ++n) {
        prepare();
        const pid_t pid = ::fork();
        if (pid < 0) {
            ADD_FAILURE() << "fork failed";
            return n - 1;
        }
        if (pid == 0) {
            ::alarm(60);  // a child that hangs ends as a failure, not as a stuck test
            killwrite::Install();
            childSetUp();
            killwrite::WritesLeft() = n - 1;
            work();
            killwrite::WritesLeft() = -1;
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            check(n);
            if (::testing::Test::HasFailure()) return n;
            continue;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child ended with status " << status;
        check(0);
        return n - 1;
    }
    ADD_FAILURE() << "the work made more than " << maxWrites << " writes";
    return maxWrites;
}

/// Each phase of a kill test starts from the file alone: every store object is forgotten and
/// the preference file in `folder` opened again.
inline void ReopenStores(const std::filesystem::path& folder) {
    SingletonRegistry::ResetAll();
    PlayerPrefs::Open(folder);
}
/// Closes the file and forgets every store object, so nothing carries into the next phase.
inline void CloseStores() {
    PlayerPrefs::Close();
    SingletonRegistry::ResetAll();
}

}  // namespace engine::test
