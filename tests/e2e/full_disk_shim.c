/* A full disk for programs run under Wine: preloaded into wine (LD_PRELOAD),
 * it fails every write into a file under the folder BRENVIK_FULL_DISK_DIR
 * with ENOSPC while the file BRENVIK_FULL_DISK_FLAG exists. Wine's file
 * writes go through these calls; opening, renaming and deleting still work,
 * as on a real full disk. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

static int disk_full(int fd)
{
    const char *dir = getenv("BRENVIK_FULL_DISK_DIR");
    const char *flag = getenv("BRENVIK_FULL_DISK_FLAG");
    struct stat st;
    if (!dir || !flag || stat(flag, &st) != 0) return 0;
    char link[64], path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, path, sizeof path - 1);
    if (n < 0) return 0;
    path[n] = '\0';
    size_t length = strlen(dir);
    return strncmp(path, dir, length) == 0 && path[length] == '/';
}

#define REAL(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

ssize_t write(int fd, const void *buffer, size_t count)
{
    if (count && disk_full(fd)) return errno = ENOSPC, -1;
    return REAL(write)(fd, buffer, count);
}

ssize_t pwrite(int fd, const void *buffer, size_t count, off_t offset)
{
    if (count && disk_full(fd)) return errno = ENOSPC, -1;
    return REAL(pwrite)(fd, buffer, count, offset);
}

ssize_t pwrite64(int fd, const void *buffer, size_t count, off64_t offset)
{
    if (count && disk_full(fd)) return errno = ENOSPC, -1;
    return REAL(pwrite64)(fd, buffer, count, offset);
}

ssize_t writev(int fd, const struct iovec *parts, int count)
{
    if (count > 0 && disk_full(fd)) return errno = ENOSPC, -1;
    return REAL(writev)(fd, parts, count);
}
