// A fault layer for the crash tests, loaded into the program under test with
// LD_PRELOAD. It sees every call the program (and any library in it) makes to
// change a file, whatever the code that makes it, which a seam inside the
// storage code would not. It counts the calls that change something in the
// data folder while armed and, at the chosen one, stops the process or makes
// the call fail.
//
// Set in the environment of the process:
//   NORVANE_FAULT_DIR   the data folder, as an absolute path without links
//   NORVANE_FAULT_AT    the number of the call to fault, from 1; 0 or unset: none
//   NORVANE_FAULT_KIND  kill-before, kill-after, kill-cut (a write cut at the
//                       first page boundary it crosses, then the kill, as the
//                       kernel stops a write), kill-sector (cut at the first
//                       512-byte boundary, as a power cut may leave it), eio,
//                       estale (a network server that no longer knows the
//                       file's handle), enospc, short (the write takes half, the next write
//                       of the data folder fails for want of space),
//                       short-full (the write takes half, and every later
//                       write to its file fails for want of space), stop
//                       (the process stops itself with SIGSTOP before the
//                       call, which goes on once it is continued: the test
//                       changes the folder in between), stop-look (the same
//                       before the chosen look at a name of the data folder:
//                       stat, lstat, fstatat, statx, counted apart from the
//                       calls that change it, which do not count then),
//                       estale-stays (the call fails with ESTALE, and the
//                       file's handle stays stale: see below), stall (the
//                       call waits NORVANE_FAULT_STALL_MS, then fails with
//                       ETIMEDOUT, as on a soft network mount whose server
//                       does not answer);
//                       counted apart, each kind over its own calls, while the
//                       calls that change the folder are not faulted:
//                       read-estale, read-eio, read-stall (the chosen read of
//                       a file of the data folder fails with ESTALE, its
//                       handle staying stale, or with EIO, or waits and fails
//                       with ETIMEDOUT), stat-estale, stat-stall (the same
//                       for the chosen statx of an open file of the folder,
//                       the look under every lock), stat-estale-lost (as
//                       stat-estale, and from then on no name of the folder
//                       opens: ESTALE, as when the server lost the folder for
//                       a while), lock-busy (from the chosen try to lock a
//                       file of the folder on, every try to lock that file
//                       without blocking answers EWOULDBLOCK: a lock the
//                       server cannot give)
//   NORVANE_FAULT_STALL_MS  how long a stall waits, in milliseconds (1000 unset)
//   NORVANE_FAULT_LOG   a file outside the data folder that gets one line per
//                       counted call: number, call, file, and for a write
//                       its bytes and offset
//   NORVANE_FAULT_APART_LOG  a file outside the data folder that gets one line
//                       per call counted apart: what it is (read, stat or
//                       lock), its number, the call and the file
//   NORVANE_FAULT_JOURNAL  a file outside the data folder that gets, for every
//                       call that changed the folder, what it changed, data
//                       included (journal.h): from it the power-loss test
//                       rebuilds what each flush made durable
// The program arms the layer with norvane_fault_arm() and disarms it with
// norvane_fault_disarm(), which returns the number of calls counted
// (norvane_fault_apart gives those counted apart); it marks each box it
// shows, and the end of its operation, with norvane_fault_mark().
//
// A stale handle is the server's for good: once a call on an open file has
// made it stale, every later read, write, flush, look (statx), lock and
// length change of that descriptor fails with ESTALE, armed or not, until it
// is closed; the file's name opens it afresh. What was written through it
// since its last flush never reached the server: the layer puts it back.
// What the other faults do ends at norvane_fault_disarm(): the server
// answers again.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

#include "journal.h"

#define MAX_FDS 4096
#define PAGE 4096
#define SECTOR 512

enum Kind {
  NONE,
  KILL_BEFORE,
  KILL_AFTER,
  KILL_CUT,
  KILL_SECTOR,
  FAIL_EIO,
  FAIL_ENOSPC,
  FAIL_ESTALE,
  SHORT_WRITE,
  SHORT_FULL,
  STOP,
  STOP_LOOK,
  ESTALE_STAYS,
  STALL,
  READ_ESTALE,
  READ_EIO,
  READ_STALL,
  STAT_ESTALE,
  STAT_ESTALE_LOST,
  STAT_STALL,
  LOCK_BUSY
};

// The calls counted apart from those that change the folder.
enum Apart { READS, STATS, LOCKS, APART_KINDS };
static const char *const apartNames[APART_KINDS] = {"read", "stat", "lock"};

static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static char folder[PATH_MAX];
static int configured;
static int armed;
static long counted;
static long faultAt;
static enum Kind kind;
static int hit;
static int diskFull;    // after a short write, the next write fails
static char *fullFile;  // after a short write of short-full, every write to this file fails
static int logFd = -1;
static int journalFd = -1;
static long looked;                      // the looks at a name counted, for stop-look
static long current;                     // the number of the call being made, or of the last one counted
static char *tracked[MAX_FDS];           // the file name of each open file of the data folder, NULL for others
static unsigned char folderFd[MAX_FDS];  // a tracked descriptor that is the data folder itself
static unsigned char stale[MAX_FDS];     // a descriptor whose handle the server no longer knows
static long apart[APART_KINDS];          // the calls counted apart, for the kinds that fault them
static int apartLogFd = -1;
static int namesLost;   // stat-estale-lost: no name of the folder opens
static char *busyFile;  // lock-busy: the file no lock is given for
static long stallMs = 1000;

// A write through a descriptor not flushed yet, with what it overwrote: put
// back should the handle go stale before its flush.
struct Unflushed {
  int fd;
  off_t offset, sizeBefore;
  ssize_t bytes;
  char *before;
  struct Unflushed *next;  // the one written before it
};
static struct Unflushed *unflushed;

// The next definition of a call: the C library's, or a sanitizer's in front of it.
#define REAL(name)                      \
  static __typeof__(&name) real_##name; \
  if (!real_##name) real_##name = (__typeof__(&name))dlsym(RTLD_NEXT, #name)

static enum Kind kindNamed(const char *name) {
  if (!name) return NONE;
  if (!strcmp(name, "kill-before")) return KILL_BEFORE;
  if (!strcmp(name, "kill-after")) return KILL_AFTER;
  if (!strcmp(name, "kill-cut")) return KILL_CUT;
  if (!strcmp(name, "kill-sector")) return KILL_SECTOR;
  if (!strcmp(name, "eio")) return FAIL_EIO;
  if (!strcmp(name, "enospc")) return FAIL_ENOSPC;
  if (!strcmp(name, "estale")) return FAIL_ESTALE;
  if (!strcmp(name, "short")) return SHORT_WRITE;
  if (!strcmp(name, "short-full")) return SHORT_FULL;
  if (!strcmp(name, "stop")) return STOP;
  if (!strcmp(name, "stop-look")) return STOP_LOOK;
  if (!strcmp(name, "estale-stays")) return ESTALE_STAYS;
  if (!strcmp(name, "stall")) return STALL;
  if (!strcmp(name, "read-estale")) return READ_ESTALE;
  if (!strcmp(name, "read-eio")) return READ_EIO;
  if (!strcmp(name, "read-stall")) return READ_STALL;
  if (!strcmp(name, "stat-estale")) return STAT_ESTALE;
  if (!strcmp(name, "stat-estale-lost")) return STAT_ESTALE_LOST;
  if (!strcmp(name, "stat-stall")) return STAT_STALL;
  if (!strcmp(name, "lock-busy")) return LOCK_BUSY;
  return NONE;
}

__attribute__((constructor)) static void configure(void) {
  const char *dir = getenv("NORVANE_FAULT_DIR");
  if (!dir || strlen(dir) >= sizeof folder) return;
  strcpy(folder, dir);
  const char *at = getenv("NORVANE_FAULT_AT");
  faultAt = at ? atol(at) : 0;
  kind = kindNamed(getenv("NORVANE_FAULT_KIND"));
  const char *stall = getenv("NORVANE_FAULT_STALL_MS");
  if (stall) stallMs = atol(stall);
  configured = 1;
}

static void journal(int type, int64_t ino, int64_t a, const char *name, const char *name2, const void *data,
                    int64_t dataBytes) {
  if (journalFd < 0 || !armed) return;
  struct JournalEntry e = {type, 0, current, ino, a, dataBytes > 0 ? dataBytes : 0};
  char names[2 * PATH_MAX + 2];
  if (name) {
    const size_t first = strlen(name) + 1, second = name2 ? strlen(name2) + 1 : 0;
    if (first + second > sizeof names) return;
    memcpy(names, name, first);
    if (name2) memcpy(names + first, name2, second);
    e.nameBytes = (int32_t)(first + second);
  }
  pthread_mutex_lock(&lock);
  (void)syscall(SYS_write, journalFd, &e, sizeof e);
  if (e.nameBytes) (void)syscall(SYS_write, journalFd, names, (size_t)e.nameBytes);
  for (const char *at = data; e.dataBytes > 0;) {
    const long done = syscall(SYS_write, journalFd, at, (size_t)e.dataBytes);
    if (done <= 0) break;
    at += done;
    e.dataBytes -= done;
  }
  pthread_mutex_unlock(&lock);
}

static int64_t inodeOf(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 ? (int64_t)st.st_ino : -1;
}

static int isFolder(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

void norvane_fault_arm(void) {
  pthread_mutex_lock(&lock);
  const char *log = getenv("NORVANE_FAULT_LOG");
  if (log && logFd < 0) logFd = (int)syscall(SYS_openat, AT_FDCWD, log, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const char *journalName = getenv("NORVANE_FAULT_JOURNAL");
  if (journalName && journalFd < 0)
    journalFd = (int)syscall(SYS_openat, AT_FDCWD, journalName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const char *apartLog = getenv("NORVANE_FAULT_APART_LOG");
  if (apartLog && apartLogFd < 0)
    apartLogFd = (int)syscall(SYS_openat, AT_FDCWD, apartLog, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  for (int i = 0; i < APART_KINDS; ++i) apart[i] = 0;
  namesLost = 0;
  free(busyFile);
  busyFile = NULL;
  counted = 0;
  looked = 0;
  current = 0;
  hit = 0;
  diskFull = 0;
  free(fullFile);
  fullFile = NULL;
  armed = configured;
  pthread_mutex_unlock(&lock);
  // The files already open, so that their later writes are known by name.
  for (int fd = 0; fd < MAX_FDS; ++fd)
    if (tracked[fd] && !isFolder(fd)) journal(JOURNAL_OPENED, inodeOf(fd), 0, tracked[fd], NULL, NULL, 0);
}

void norvane_fault_mark(long box) { journal(JOURNAL_MARK, 0, box, NULL, NULL, NULL, 0); }

long norvane_fault_disarm(void) {
  pthread_mutex_lock(&lock);
  armed = 0;
  namesLost = 0;
  free(busyFile);
  busyFile = NULL;
  const long n = counted;
  pthread_mutex_unlock(&lock);
  return n;
}

// The calls of one kind counted apart (0 reads, 1 stats, 2 lock tries) in the last armed stretch.
long norvane_fault_apart(int which) { return which >= 0 && which < APART_KINDS ? apart[which] : 0; }

int norvane_fault_hit(void) { return hit; }

// Whether path names the data folder itself or a file directly in it.
static int inFolder(int dirfd, const char *path) {
  if (!configured || !path) return 0;
  char joined[PATH_MAX], resolved[PATH_MAX];
  if (path[0] == '/' || dirfd == AT_FDCWD) {
    if (strlen(path) >= sizeof joined) return 0;
    strcpy(joined, path);
  } else {
    char link[64], base[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
    const ssize_t n = readlink(link, base, sizeof base - 1);
    if (n < 0) return 0;
    base[n] = 0;
    if (snprintf(joined, sizeof joined, "%s/%s", base, path) >= (int)sizeof joined) return 0;
  }
  if (realpath(joined, resolved) && !strcmp(resolved, folder)) return 1;
  char *slash = strrchr(joined, '/');
  const char *parent = ".";
  if (slash == joined) {
    parent = "/";
  } else if (slash) {
    *slash = 0;
    parent = joined;
  }
  return realpath(parent, resolved) && !strcmp(resolved, folder);
}

static const char *nameOf(const char *path) {
  const char *slash = strrchr(path, '/');
  return slash ? slash + 1 : path;
}

static void track(int fd, const char *path) {
  if (fd < 0 || fd >= MAX_FDS) return;
  pthread_mutex_lock(&lock);
  free(tracked[fd]);
  tracked[fd] = strdup(nameOf(path));
  folderFd[fd] = (unsigned char)isFolder(fd);
  stale[fd] = 0;
  pthread_mutex_unlock(&lock);
}

static const char *trackedName(int fd) { return fd >= 0 && fd < MAX_FDS ? tracked[fd] : NULL; }

// An open file of the data folder, not the folder itself.
static const char *trackedFile(int fd) { return trackedName(fd) && !folderFd[fd] ? tracked[fd] : NULL; }

static int isStale(int fd) { return fd >= 0 && fd < MAX_FDS && stale[fd]; }

// Whether kind makes handles stale: only then are writes kept to be put back.
static int stalingKind(void) {
  return kind == ESTALE_STAYS || kind == READ_ESTALE || kind == STAT_ESTALE || kind == STAT_ESTALE_LOST;
}

// Keeps what a write of bytes at offset through fd is about to overwrite. Called with the mutex held.
static void keepUnflushed(int fd, off_t offset, size_t bytes) {
  struct stat st;
  if (!stalingKind() || fstat(fd, &st) != 0) return;
  struct Unflushed *u = calloc(1, sizeof *u);
  if (!u) return;
  u->fd = fd;
  u->offset = offset;
  u->sizeBefore = st.st_size;
  u->before = malloc(bytes ? bytes : 1);
  // Not through pread, which counts reads.
  u->bytes = u->before ? (ssize_t)syscall(SYS_pread64, fd, u->before, bytes, offset) : 0;
  if (u->bytes < 0) u->bytes = 0;
  u->next = unflushed;
  unflushed = u;
}

// Forgets fd's writes kept, once flushed or closed; with putBack, first undoes them, the last first.
// Called with the mutex held.
static void dropUnflushed(int fd, int putBack) {
  for (struct Unflushed **at = &unflushed; *at;) {
    struct Unflushed *u = *at;
    if (u->fd != fd) {
      at = &u->next;
      continue;
    }
    if (putBack) {
      if (u->bytes > 0) (void)syscall(SYS_pwrite64, fd, u->before, (size_t)u->bytes, u->offset);
      (void)syscall(SYS_ftruncate, fd, u->sizeBefore);
    }
    *at = u->next;
    free(u->before);
    free(u);
  }
}

// The server forgets fd's handle, and with it what was written through it and not flushed.
// Called with the mutex held.
static void makeStale(int fd) {
  if (fd < 0 || fd >= MAX_FDS || !trackedFile(fd)) return;
  stale[fd] = 1;
  dropUnflushed(fd, 1);
}

static void pauseFor(long ms) {
  struct timespec left = {ms / 1000, (ms % 1000) * 1000000L};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

// Decides about one call counted apart on file, open as fd: 0 to let it
// through, or the error to fail it with, once any stall has passed.
static int apartCall(enum Apart which, const char *call, int fd) {
  // Every read of the process comes here: the others go straight through.
  if (!armed || !trackedFile(fd)) return 0;
  pthread_mutex_lock(&lock);
  const char *file = trackedFile(fd);
  if (!armed || !file) {
    pthread_mutex_unlock(&lock);
    return 0;
  }
  const long n = ++apart[which];
  if (apartLogFd >= 0) {
    char line[PATH_MAX + 64];
    const int len = snprintf(line, sizeof line, "%s %ld %s %s\n", apartNames[which], n, call, file);
    if (len > 0) (void)syscall(SYS_write, apartLogFd, line, (size_t)len);
  }
  int err = 0, stall = 0;
  if (n == faultAt) {
    static const enum Kind reads[] = {READ_ESTALE, READ_EIO, READ_STALL},
                           stats[] = {STAT_ESTALE, STAT_ESTALE_LOST, STAT_STALL};
    const enum Kind *mine = which == READS ? reads : which == STATS ? stats : NULL;
    if (mine && (kind == mine[0] || kind == mine[1] || kind == mine[2])) {
      hit = 1;
      if (kind == READ_EIO) {
        err = EIO;
      } else if (kind == READ_STALL || kind == STAT_STALL) {
        err = ETIMEDOUT;
        stall = 1;
      } else {
        err = ESTALE;
        makeStale(fd);
        if (kind == STAT_ESTALE_LOST) namesLost = 1;
      }
    }
    if (which == LOCKS && kind == LOCK_BUSY) {
      hit = 1;
      free(busyFile);
      busyFile = strdup(file);
    }
  }
  if (which == LOCKS && busyFile && !strcmp(busyFile, file)) err = EWOULDBLOCK;
  pthread_mutex_unlock(&lock);
  if (stall) pauseFor(stallMs);
  return err;
}

// What to do about one call that may change the data folder.
enum Action { PROCEED, FAIL, KILL_NOW, KILL_AFTERWARDS, CUT_THEN_KILL, CUT_SECTOR_THEN_KILL, TAKE_HALF };

// Whether a write of bytes at offset crosses a boundary of the given size.
static int crossing(long long bytes, long long offset, long long size) {
  return bytes > 0 && offset >= 0 && (offset / size + 1) * size < offset + bytes;
}

// Whether kind faults the calls that change the folder.
static int faultsChanges(enum Kind k) { return k != NONE && k != STOP_LOOK && k < READ_ESTALE; }

static enum Action decide(const char *call, int fd, const char *file, long long bytes, long long offset, int isWrite,
                          int *err) {
  pthread_mutex_lock(&lock);
  if (!armed || !file) {
    pthread_mutex_unlock(&lock);
    return PROCEED;
  }
  const long n = ++counted;
  current = n;
  const int crosses = isWrite && crossing(bytes, offset, PAGE);
  const int crossesSector = isWrite && crossing(bytes, offset, SECTOR);
  if (logFd >= 0) {
    char line[PATH_MAX + 128];
    const int len = snprintf(line, sizeof line, "%ld %s %s %lld %lld\n", n, call, file, bytes, offset);
    if (len > 0) (void)syscall(SYS_write, logFd, line, (size_t)len);
  }
  enum Action action = PROCEED;
  int stop = 0, stall = 0;
  if (isWrite && diskFull) {
    diskFull = 0;
    *err = ENOSPC;
    action = FAIL;
  }
  if (isWrite && fullFile && !strcmp(fullFile, file)) {
    *err = ENOSPC;
    action = FAIL;
  }
  if (n == faultAt && faultsChanges(kind)) {
    hit = 1;
    switch (kind) {
      case KILL_BEFORE: action = KILL_NOW; break;
      case KILL_AFTER: action = KILL_AFTERWARDS; break;
      case KILL_CUT: action = crosses ? CUT_THEN_KILL : KILL_NOW; break;
      case KILL_SECTOR: action = crossesSector ? CUT_SECTOR_THEN_KILL : KILL_NOW; break;
      case FAIL_EIO:
        *err = EIO;
        action = FAIL;
        break;
      case FAIL_ESTALE:
        // A network file system whose server no longer knows the file's handle.
        *err = ESTALE;
        action = FAIL;
        break;
      case FAIL_ENOSPC:
        *err = ENOSPC;
        action = FAIL;
        break;
      case SHORT_WRITE:
        if (isWrite && bytes > 1) {
          diskFull = 1;
          action = TAKE_HALF;
        }
        break;
      case SHORT_FULL:
        if (isWrite && bytes > 1) {
          fullFile = strdup(file);
          action = TAKE_HALF;
        }
        break;
      case ESTALE_STAYS:
        *err = ESTALE;
        action = FAIL;
        makeStale(fd);
        break;
      case STALL:
        *err = ETIMEDOUT;
        action = FAIL;
        stall = 1;
        break;
      case STOP: stop = 1; break;
      default: break;
    }
  }
  pthread_mutex_unlock(&lock);
  if (stop) syscall(SYS_kill, getpid(), SIGSTOP);
  if (stall) pauseFor(stallMs);
  return action;
}

static void killSelf(void) {
  syscall(SYS_kill, getpid(), SIGKILL);
  for (;;) pause();
}

// Runs a call that takes no data, on descriptor fd (-1 for a call on a name):
// fails it, or kills before or after it. Once it has done what it does,
// journaled runs what goes in the journal.
#define GUARDED_JOURNALED(call, fd, file, perform, journaled)        \
  do {                                                               \
    int err_ = 0;                                                    \
    if (isStale(fd)) {                                               \
      errno = ESTALE;                                                \
      return -1;                                                     \
    }                                                                \
    const char *file_ = (file);                                      \
    const enum Action a_ = decide(call, fd, file_, 0, -1, 0, &err_); \
    if (a_ == FAIL) {                                                \
      errno = err_;                                                  \
      return -1;                                                     \
    }                                                                \
    if (a_ != PROCEED && a_ != KILL_AFTERWARDS) killSelf();          \
    const int result_ = (perform);                                   \
    if (result_ == 0 && file_) journaled;                            \
    if (a_ == KILL_AFTERWARDS) killSelf();                           \
    return result_;                                                  \
  } while (0)

#define GUARDED(call, fd, file, perform) GUARDED_JOURNALED(call, fd, file, perform, (void)0)

static ssize_t writeAt(const char *call, int fd, const void *buf, size_t count, off_t offset, int positioned,
                       ssize_t (*perform)(int, const void *, size_t, off_t)) {
  if (isStale(fd)) {
    errno = ESTALE;
    return -1;
  }
  // Everything else, the output of the program included, goes straight through.
  if (!armed || !trackedName(fd)) return perform(fd, buf, count, offset);
  int err = 0;
  const off_t at = positioned ? offset : lseek(fd, 0, SEEK_CUR);
  const enum Action a = decide(call, fd, trackedName(fd), (long long)count, (long long)at, 1, &err);
  switch (a) {
    case FAIL: errno = err; return -1;
    case KILL_NOW: killSelf(); break;
    case CUT_THEN_KILL:
      perform(fd, buf, (size_t)((at / PAGE + 1) * PAGE - at), offset);
      killSelf();
      break;
    case CUT_SECTOR_THEN_KILL:
      perform(fd, buf, (size_t)((at / SECTOR + 1) * SECTOR - at), offset);
      killSelf();
      break;
    case TAKE_HALF: {
      pthread_mutex_lock(&lock);
      keepUnflushed(fd, at, count / 2);
      pthread_mutex_unlock(&lock);
      const ssize_t half = perform(fd, buf, count / 2, offset);
      if (half > 0) journal(JOURNAL_WRITTEN, inodeOf(fd), at, NULL, NULL, buf, half);
      return half;
    }
    default: break;
  }
  pthread_mutex_lock(&lock);
  keepUnflushed(fd, at, count);
  pthread_mutex_unlock(&lock);
  const ssize_t done = perform(fd, buf, count, offset);
  if (done > 0) journal(JOURNAL_WRITTEN, inodeOf(fd), at, NULL, NULL, buf, done);
  if (a == KILL_AFTERWARDS) killSelf();
  return done;
}

static ssize_t plainWrite(int fd, const void *buf, size_t count, off_t offset) {
  (void)offset;
  REAL(write);
  return real_write(fd, buf, count);
}

static ssize_t positionedWrite(int fd, const void *buf, size_t count, off_t offset) {
  REAL(pwrite);
  return real_pwrite(fd, buf, count, offset);
}

ssize_t write(int fd, const void *buf, size_t count) { return writeAt("write", fd, buf, count, 0, 0, plainWrite); }

ssize_t pwrite(int fd, const void *buf, size_t count, off_t offset) {
  return writeAt("pwrite", fd, buf, count, offset, 1, positionedWrite);
}

ssize_t pwrite64(int fd, const void *buf, size_t count, off_t offset) {
  return writeAt("pwrite", fd, buf, count, offset, 1, positionedWrite);
}

ssize_t writev(int fd, const struct iovec *iov, int iovcnt) {
  REAL(writev);
  if (isStale(fd)) {
    errno = ESTALE;
    return -1;
  }
  long long bytes = 0;
  for (int i = 0; i < iovcnt; ++i) bytes += (long long)iov[i].iov_len;
  int err = 0;
  const enum Action a = decide("writev", fd, trackedName(fd), bytes, lseek(fd, 0, SEEK_CUR), 1, &err);
  if (a == FAIL) {
    errno = err;
    return -1;
  }
  if (a != PROCEED && a != KILL_AFTERWARDS) killSelf();
  const off_t at = trackedName(fd) ? lseek(fd, 0, SEEK_CUR) : 0;
  const ssize_t done = real_writev(fd, iov, iovcnt);
  if (done > 0 && trackedName(fd)) {
    // One entry a buffer, each as far as the write reached.
    off_t offset = at;
    for (int i = 0; i < iovcnt && offset < at + done; ++i) {
      const off_t left = at + done - offset;
      const off_t bytes = (off_t)iov[i].iov_len < left ? (off_t)iov[i].iov_len : left;
      journal(JOURNAL_WRITTEN, inodeOf(fd), offset, NULL, NULL, iov[i].iov_base, bytes);
      offset += bytes;
    }
  }
  if (a == KILL_AFTERWARDS) killSelf();
  return done;
}

static int openedAt(const char *call, int dirfd, const char *path, int flags, mode_t mode,
                    int (*perform)(int, const char *, int, mode_t)) {
  const int inside = inFolder(dirfd, path);
  if (inside && namesLost && armed) {
    errno = ESTALE;
    return -1;
  }
  struct stat before;
  const int existed = inside && syscall(SYS_newfstatat, dirfd, path, &before, AT_SYMLINK_NOFOLLOW) == 0;
  int fd;
  if (inside && (flags & (O_CREAT | O_TRUNC))) {
    int err = 0;
    const enum Action a = decide(call, -1, nameOf(path), 0, -1, 0, &err);
    if (a == FAIL) {
      errno = err;
      return -1;
    }
    if (a != PROCEED && a != KILL_AFTERWARDS) killSelf();
    fd = perform(dirfd, path, flags, mode);
    if (a == KILL_AFTERWARDS) killSelf();
  } else {
    fd = perform(dirfd, path, flags, mode);
  }
  if (inside && fd >= 0) {
    track(fd, path);
    if (!isFolder(fd)) {
      journal(existed ? JOURNAL_OPENED : JOURNAL_CREATED, inodeOf(fd), 0, nameOf(path), NULL, NULL, 0);
      if (existed && (flags & O_TRUNC)) journal(JOURNAL_CUT, inodeOf(fd), 0, NULL, NULL, NULL, 0);
    }
  }
  return fd;
}

static int realOpenat(int dirfd, const char *path, int flags, mode_t mode) {
  return (int)syscall(SYS_openat, dirfd, path, flags, mode);
}

static mode_t modeArgument(int flags, va_list args) {
  return (flags & (O_CREAT | __O_TMPFILE)) ? (mode_t)va_arg(args, int) : 0;
}

int open(const char *path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = modeArgument(flags, args);
  va_end(args);
  return openedAt("open", AT_FDCWD, path, flags, mode, realOpenat);
}

int open64(const char *path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = modeArgument(flags, args);
  va_end(args);
  return openedAt("open", AT_FDCWD, path, flags, mode, realOpenat);
}

int openat(int dirfd, const char *path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = modeArgument(flags, args);
  va_end(args);
  return openedAt("open", dirfd, path, flags, mode, realOpenat);
}

int openat64(int dirfd, const char *path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = modeArgument(flags, args);
  va_end(args);
  return openedAt("open", dirfd, path, flags, mode, realOpenat);
}

int __open_2(const char *path, int flags) { return openedAt("open", AT_FDCWD, path, flags, 0, realOpenat); }
int __open64_2(const char *path, int flags) { return openedAt("open", AT_FDCWD, path, flags, 0, realOpenat); }

int creat(const char *path, mode_t mode) {
  return openedAt("open", AT_FDCWD, path, O_CREAT | O_WRONLY | O_TRUNC, mode, realOpenat);
}

int close(int fd) {
  REAL(close);
  if (fd >= 0 && fd < MAX_FDS && tracked[fd]) {
    pthread_mutex_lock(&lock);
    free(tracked[fd]);
    tracked[fd] = NULL;
    folderFd[fd] = 0;
    stale[fd] = 0;
    dropUnflushed(fd, 0);
    pthread_mutex_unlock(&lock);
  }
  return real_close(fd);
}

// A flush of the folder puts its names on disk; of a file, its data and length.
static void flushed(int fd) {
  pthread_mutex_lock(&lock);
  dropUnflushed(fd, 0);
  pthread_mutex_unlock(&lock);
  if (isFolder(fd))
    journal(JOURNAL_FOLDER, 0, 0, NULL, NULL, NULL, 0);
  else
    journal(JOURNAL_FLUSHED, inodeOf(fd), 0, NULL, NULL, NULL, 0);
}

int fsync(int fd) {
  REAL(fsync);
  GUARDED_JOURNALED("fsync", fd, trackedName(fd), real_fsync(fd), flushed(fd));
}

int fdatasync(int fd) {
  REAL(fdatasync);
  GUARDED_JOURNALED("fdatasync", fd, trackedName(fd), real_fdatasync(fd), flushed(fd));
}

int syncfs(int fd) {
  REAL(syncfs);
  GUARDED_JOURNALED("syncfs", -1, configured ? "." : NULL, real_syncfs(fd),
                    journal(JOURNAL_ALL, 0, 0, NULL, NULL, NULL, 0));
}

void sync(void) {
  REAL(sync);
  int err = 0;
  const enum Action a = decide("sync", -1, configured ? "." : NULL, 0, -1, 0, &err);
  if (a != PROCEED && a != KILL_AFTERWARDS && a != FAIL) killSelf();
  real_sync();
  if (a != FAIL) journal(JOURNAL_ALL, 0, 0, NULL, NULL, NULL, 0);
  if (a == KILL_AFTERWARDS) killSelf();
}

int ftruncate(int fd, off_t length) {
  REAL(ftruncate);
  GUARDED_JOURNALED("ftruncate", fd, trackedName(fd), real_ftruncate(fd, length),
                    journal(JOURNAL_CUT, inodeOf(fd), length, NULL, NULL, NULL, 0));
}

int ftruncate64(int fd, off_t length) {
  REAL(ftruncate);
  GUARDED_JOURNALED("ftruncate", fd, trackedName(fd), real_ftruncate(fd, length),
                    journal(JOURNAL_CUT, inodeOf(fd), length, NULL, NULL, NULL, 0));
}

int fchmod(int fd, mode_t mode) {
  REAL(fchmod);
  GUARDED("fchmod", fd, trackedName(fd), real_fchmod(fd, mode));
}

int fchown(int fd, uid_t owner, gid_t group) {
  REAL(fchown);
  GUARDED("fchown", fd, trackedName(fd), real_fchown(fd, owner, group));
}

static const char *named(int dirfd, const char *path) { return inFolder(dirfd, path) ? nameOf(path) : NULL; }

// Within the folder only: a name that comes or goes elsewhere is nothing the data files hold.
#define RENAMED(fromfd, from, tofd, to) \
  journal(JOURNAL_RENAMED, 0, 0, named(fromfd, from) ? nameOf(from) : "", named(tofd, to) ? nameOf(to) : "", NULL, 0)

int rename(const char *from, const char *to) {
  REAL(rename);
  const char *file = named(AT_FDCWD, to) ? named(AT_FDCWD, to) : named(AT_FDCWD, from);
  GUARDED_JOURNALED("rename", -1, file, real_rename(from, to), RENAMED(AT_FDCWD, from, AT_FDCWD, to));
}

int renameat(int fromfd, const char *from, int tofd, const char *to) {
  REAL(renameat);
  const char *file = named(tofd, to) ? named(tofd, to) : named(fromfd, from);
  GUARDED_JOURNALED("rename", -1, file, real_renameat(fromfd, from, tofd, to), RENAMED(fromfd, from, tofd, to));
}

int renameat2(int fromfd, const char *from, int tofd, const char *to, unsigned flags) {
  REAL(renameat2);
  const char *file = named(tofd, to) ? named(tofd, to) : named(fromfd, from);
  GUARDED_JOURNALED("rename", -1, file, real_renameat2(fromfd, from, tofd, to, flags), RENAMED(fromfd, from, tofd, to));
}

int unlink(const char *path) {
  REAL(unlink);
  GUARDED_JOURNALED("unlink", -1, named(AT_FDCWD, path), real_unlink(path),
                    journal(JOURNAL_REMOVED, 0, 0, nameOf(path), NULL, NULL, 0));
}

int unlinkat(int dirfd, const char *path, int flags) {
  REAL(unlinkat);
  GUARDED_JOURNALED("unlink", -1, named(dirfd, path), real_unlinkat(dirfd, path, flags),
                    journal(JOURNAL_REMOVED, 0, 0, nameOf(path), NULL, NULL, 0));
}

int truncate(const char *path, off_t length) {
  REAL(truncate);
  GUARDED("truncate", -1, named(AT_FDCWD, path), real_truncate(path, length));
}

int chmod(const char *path, mode_t mode) {
  REAL(chmod);
  GUARDED("chmod", -1, named(AT_FDCWD, path), real_chmod(path, mode));
}

int link(const char *from, const char *to) {
  REAL(link);
  GUARDED("link", -1, named(AT_FDCWD, to), real_link(from, to));
}

int symlink(const char *from, const char *to) {
  REAL(symlink);
  GUARDED("symlink", -1, named(AT_FDCWD, to), real_symlink(from, to));
}

// The looks at a name, counted apart, only for stop-look: the program stops
// before the chosen one, so that a test may change the name between a look
// and what follows it.

static void look(int dirfd, const char *path) {
  if (kind != STOP_LOOK || !armed || !inFolder(dirfd, path)) return;
  pthread_mutex_lock(&lock);
  const int stop = ++looked == faultAt;
  if (stop) hit = 1;
  pthread_mutex_unlock(&lock);
  if (stop) syscall(SYS_kill, getpid(), SIGSTOP);
}

int stat(const char *path, struct stat *st) {
  REAL(stat);
  look(AT_FDCWD, path);
  return real_stat(path, st);
}

int lstat(const char *path, struct stat *st) {
  REAL(lstat);
  look(AT_FDCWD, path);
  return real_lstat(path, st);
}

int fstatat(int dirfd, const char *path, struct stat *st, int flags) {
  REAL(fstatat);
  look(dirfd, path);
  return real_fstatat(dirfd, path, st, flags);
}

int stat64(const char *path, struct stat64 *st) {
  REAL(stat64);
  look(AT_FDCWD, path);
  return real_stat64(path, st);
}

int lstat64(const char *path, struct stat64 *st) {
  REAL(lstat64);
  look(AT_FDCWD, path);
  return real_lstat64(path, st);
}

int fstatat64(int dirfd, const char *path, struct stat64 *st, int flags) {
  REAL(fstatat64);
  look(dirfd, path);
  return real_fstatat64(dirfd, path, st, flags);
}

// A look at an open file (statx of a descriptor, the look under every
// lock) is counted apart; a stale handle answers nothing.
int statx(int dirfd, const char *path, int flags, unsigned mask, struct statx *st) {
  REAL(statx);
  look(dirfd, path);
  if (!*path && (flags & AT_EMPTY_PATH)) {
    if (isStale(dirfd)) {
      errno = ESTALE;
      return -1;
    }
    const int err = apartCall(STATS, "statx", dirfd);
    if (err) {
      errno = err;
      return -1;
    }
  }
  return real_statx(dirfd, path, flags, mask, st);
}

// The reads of the files of the data folder, counted apart.

#define READ_GUARD(call, fd)                     \
  do {                                           \
    if (isStale(fd)) {                           \
      errno = ESTALE;                            \
      return -1;                                 \
    }                                            \
    const int err_ = apartCall(READS, call, fd); \
    if (err_) {                                  \
      errno = err_;                              \
      return -1;                                 \
    }                                            \
  } while (0)

ssize_t read(int fd, void *buf, size_t count) {
  REAL(read);
  READ_GUARD("read", fd);
  return real_read(fd, buf, count);
}

ssize_t __read_chk(int fd, void *buf, size_t count, size_t size) {
  (void)size;
  return read(fd, buf, count);
}

ssize_t pread(int fd, void *buf, size_t count, off_t offset) {
  REAL(pread);
  READ_GUARD("pread", fd);
  return real_pread(fd, buf, count, offset);
}

ssize_t pread64(int fd, void *buf, size_t count, off_t offset) { return pread(fd, buf, count, offset); }

ssize_t __pread_chk(int fd, void *buf, size_t count, off_t offset, size_t size) {
  (void)size;
  return pread(fd, buf, count, offset);
}

ssize_t __pread64_chk(int fd, void *buf, size_t count, off_t offset, size_t size) {
  (void)size;
  return pread(fd, buf, count, offset);
}

ssize_t readv(int fd, const struct iovec *iov, int iovcnt) {
  REAL(readv);
  READ_GUARD("readv", fd);
  return real_readv(fd, iov, iovcnt);
}

ssize_t preadv(int fd, const struct iovec *iov, int iovcnt, off_t offset) {
  REAL(preadv);
  READ_GUARD("preadv", fd);
  return real_preadv(fd, iov, iovcnt, offset);
}

ssize_t preadv64(int fd, const struct iovec *iov, int iovcnt, off_t offset) { return preadv(fd, iov, iovcnt, offset); }

// The locks, counted apart: every try to take one (an unlock is not a try).
int flock(int fd, int operation) {
  REAL(flock);
  if ((operation & (LOCK_SH | LOCK_EX)) != 0) {
    if (isStale(fd)) {
      errno = ESTALE;
      return -1;
    }
    const int err = apartCall(LOCKS, "flock", fd);
    // Only a try is refused: a call that waits for the lock (the program makes none) is let through.
    if (err && (operation & LOCK_NB)) {
      errno = err;
      return -1;
    }
  }
  return real_flock(fd, operation);
}
