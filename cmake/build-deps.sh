#!/usr/bin/env bash
# Build (or reuse) the static MinGW-w64 x86_64 dependency prefix of the
# Windows program: libcurl, libjpeg (libjpeg-turbo) and FreeImage, from
# Debian 12's source packages, cross-compiled with Debian's MinGW-w64
# (posix threads flavour).
#
#   cmake/build-deps.sh [CACHE_ROOT]      (default: ~/.cache/brenvik-deps)
#
# The last line on stdout is the absolute prefix (with include/ and lib/);
# pass it to CMake as -DBRENVIK_DEPS_PREFIX=... (see cmake/deps.cmake).
# Everything else goes to stderr; the full build output goes to a log file
# (kept as PREFIX/share/brenvik-deps/build.log, or
# CACHE_ROOT/failed-<key>.log when a build fails).
#
# The prefix is CACHE_ROOT/<key>; the key is made of the three source
# package versions and a hash of this script. A prefix is complete when its
# stamp file exists; then the script only prints it. A build happens in a
# temporary directory inside CACHE_ROOT and is renamed into place at the end,
# so an interrupted run never leaves a prefix that looks complete.
#
# Needs root (or sudo) for apt: it adds a deb-src entry when the machine has
# none and installs the missing build tools (dpkg-dev, cmake, make, nasm,
# g++-mingw-w64-x86-64-posix).
#
# Environment: BRENVIK_DEPS_JOBS (default: nproc), BRENVIK_DEPS_KEEP_TMP=1
# keeps the temporary build directory, BRENVIK_DEPS_FULL_CHECKS=1 runs all of
# curl's configure checks instead of using the saved results (see below).
set -euo pipefail
umask 022

# stdout is for the result line only.
exec 3>&1 1>&2

SCRIPT_PATH=$(readlink -f "${BASH_SOURCE[0]}")
SCRIPT_HASH=$(sha256sum "$SCRIPT_PATH" | cut -c1-12)
HOST=x86_64-w64-mingw32
CC_X="$HOST-gcc-posix"
CXX_X="$HOST-g++-posix"
JOBS=${BRENVIK_DEPS_JOBS:-$(nproc)}
STAMP_NAME=.brenvik-deps-complete
SRC_PKGS=(curl libjpeg-turbo freeimage)
BUILD_PKGS=(dpkg-dev cmake make nasm g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix)
T_START=$(date +%s)

say() { printf '[build-deps] %s\n' "$*" >&2; }
die() { say "error: $*"; exit 1; }

if [ $# -gt 1 ]; then
  die "usage: $0 [CACHE_ROOT]"
fi
CACHE_ROOT=${1:-${HOME:-/root}/.cache/brenvik-deps}
mkdir -p "$CACHE_ROOT"
CACHE_ROOT=$(cd "$CACHE_ROOT" && pwd -P)
case "$CACHE_ROOT" in
  *[[:space:]]*) die "CACHE_ROOT must not contain white space: $CACHE_ROOT" ;;
esac

SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO=(sudo); fi
fi

# ---------------------------------------------------------------------------
# apt: deb-src entries and source package versions
# ---------------------------------------------------------------------------

have_deb_src_config() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && grep -Eq '^[[:space:]]*deb-src[[:space:]]' "$f" && return 0
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && grep -Eiq '^Types:.*deb-src' "$f" && return 0
  done
  return 1
}

# Adds deb-src entries for the same URIs and suites as the machine's Debian
# deb entries (deb822 debian.sources, or classic sources.list lines).
add_deb_src_config() {
  local tmp
  tmp=$(mktemp)
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -E 's/^Types:.*$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$tmp"
    "${SUDO[@]}" install -m 644 "$tmp" /etc/apt/sources.list.d/brenvik-deb-src.sources
    say "added /etc/apt/sources.list.d/brenvik-deb-src.sources"
  elif [ -f /etc/apt/sources.list ] && grep -Eq '^[[:space:]]*deb[[:space:]]' /etc/apt/sources.list; then
    sed -nE 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' /etc/apt/sources.list >"$tmp"
    "${SUDO[@]}" install -m 644 "$tmp" /etc/apt/sources.list.d/brenvik-deb-src.list
    say "added /etc/apt/sources.list.d/brenvik-deb-src.list"
  else
    rm -f "$tmp"
    die "found no Debian apt source to derive a deb-src entry from"
  fi
  rm -f "$tmp"
}

APT_UPDATED=0
apt_update() {
  say "apt-get update"
  "${SUDO[@]}" apt-get update -qq >>"${LOG:-/dev/null}" 2>&1 || "${SUDO[@]}" apt-get update -qq >&2
  APT_UPDATED=1
}

# VER[pkg] = highest version of each source package known to apt.
declare -A VER
read_versions() {
  local p v
  for p in "${SRC_PKGS[@]}"; do VER[$p]=; done
  while read -r p v; do
    if [ -z "${VER[$p]:-}" ] || dpkg --compare-versions "$v" gt "${VER[$p]}"; then VER[$p]=$v; fi
  done < <(apt-cache showsrc --only-source "${SRC_PKGS[@]}" 2>/dev/null |
             awk '/^Package: /{p=$2} /^Version: /{print p, $2}')
  for p in "${SRC_PKGS[@]}"; do [ -n "${VER[$p]}" ] || return 1; done
  return 0
}

ensure_versions() {
  read_versions && return 0
  have_deb_src_config || add_deb_src_config
  apt_update
  read_versions || die "apt knows no source package for: ${SRC_PKGS[*]} (deb-src missing?)"
}

safe() { printf '%s' "$1" | tr -c 'A-Za-z0-9.+~-' '_'; }

compute_key() {
  KEY="curl-$(safe "${VER[curl]}")_jpeg-$(safe "${VER[libjpeg-turbo]}")_freeimage-$(safe "${VER[freeimage]}")_$SCRIPT_HASH"
  PREFIX="$CACHE_ROOT/$KEY"
}

prefix_complete() {
  [ -f "$PREFIX/$STAMP_NAME" ] &&
    [ -f "$PREFIX/lib/libcurl.a" ] && [ -f "$PREFIX/lib/libjpeg.a" ] &&
    [ -f "$PREFIX/lib/libfreeimage.a" ] && [ -f "$PREFIX/include/FreeImage.h" ]
}

finish() {
  printf '%s\n' "$PREFIX" >&3
  exit 0
}

# ---------------------------------------------------------------------------
# Warm path
# ---------------------------------------------------------------------------

ensure_versions
compute_key
if prefix_complete; then
  say "reusing $PREFIX"
  finish
fi

# ---------------------------------------------------------------------------
# Cold path: one builder at a time per cache root
# ---------------------------------------------------------------------------

exec 9>"$CACHE_ROOT/.lock"
if ! flock -n 9; then
  say "waiting for another build-deps.sh run on $CACHE_ROOT"
  flock 9
fi

# Refresh the package lists (a fresh machine needs it for installs, and the
# archive may hold newer source versions), then recompute the key.
[ "$APT_UPDATED" = 1 ] || apt_update
ensure_versions
compute_key
if prefix_complete; then
  say "reusing $PREFIX (built by another run)"
  finish
fi

# Leftovers of interrupted runs (we hold the lock, so nobody uses them).
rm -rf "$CACHE_ROOT"/.tmp-* 2>/dev/null || true
if [ -e "$PREFIX" ]; then
  say "removing incomplete $PREFIX"
  rm -rf "$PREFIX"
fi

WORK=$(mktemp -d "$CACHE_ROOT/.tmp-$KEY.XXXXXX")
LOG="$WORK/build.log"
: >"$LOG"
SRC="$WORK/src"
BLD="$WORK/build"
STAGE="$WORK/stage"
SP="$STAGE$PREFIX" # staged prefix: installs use DESTDIR=$STAGE
mkdir -p "$SRC" "$BLD" "$SP/include" "$SP/lib"

# shellcheck disable=SC2317 # called by the EXIT trap
cleanup() {
  local rc=$?
  if [ "$rc" -ne 0 ] && [ -f "${LOG:-}" ]; then
    cp "$LOG" "$CACHE_ROOT/failed-$KEY.log" 2>/dev/null || true
    say "build failed (exit $rc); last lines of the log:"
    tail -n 60 "$LOG" >&2 || true
    say "full log: $CACHE_ROOT/failed-$KEY.log"
  fi
  if [ "${BRENVIK_DEPS_KEEP_TMP:-0}" = 1 ]; then
    say "kept $WORK"
  else
    rm -rf "$WORK"
  fi
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

step_t=0
step() {
  local now
  now=$(date +%s)
  [ "$step_t" = 0 ] || say "  ($((now - step_t)) s)"
  step_t=$now
  say "$*"
  printf '\n==== %s: %s\n' "$(date -u +%H:%M:%S)" "$*" >>"$LOG"
}
run() { printf '+ %s\n' "$*" >>"$LOG"; "$@" >>"$LOG" 2>&1; }

say "building $KEY (jobs: $JOBS, log: $LOG)"

# --- tools ------------------------------------------------------------------
step "checking build tools"
missing=()
for p in "${BUILD_PKGS[@]}"; do
  st=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$st" = "install ok installed" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  say "apt-get install ${missing[*]}"
  run "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
for t in "$CC_X" "$CXX_X" "$HOST-ar" "$HOST-ranlib" cmake make nasm dpkg-source perl flock; do
  command -v "$t" >/dev/null 2>&1 || die "missing tool: $t"
done

# --- sources ------------------------------------------------------------------
step "fetching sources: curl ${VER[curl]}, libjpeg-turbo ${VER[libjpeg-turbo]}, freeimage ${VER[freeimage]}"
chmod 755 "$WORK" "$SRC" # lets apt's _apt user write there (no sandbox warning)
(cd "$SRC" && run apt-get source --download-only \
  "curl=${VER[curl]}" "libjpeg-turbo=${VER[libjpeg-turbo]}" "freeimage=${VER[freeimage]}")
for p in "${SRC_PKGS[@]}"; do
  v=${VER[$p]#*:} # no epoch in file names
  run dpkg-source --no-check -x "$SRC/${p}_$v.dsc" "$SRC/$p"
done

# --- toolchain ----------------------------------------------------------------
TC="$WORK/mingw-toolchain.cmake"
cat >"$TC" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $CC_X)
set(CMAKE_CXX_COMPILER $CXX_X)
set(CMAKE_RC_COMPILER $HOST-windres)
set(CMAKE_FIND_ROOT_PATH "$SP" /usr/$HOST)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF
CMAKE_COMMON=(-G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$TC" -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF)

# --- libjpeg-turbo ----------------------------------------------------------
step "libjpeg-turbo: configure"
run cmake -S "$SRC/libjpeg-turbo" -B "$BLD/jpeg" "${CMAKE_COMMON[@]}" \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF \
  -DWITH_SIMD=ON -DREQUIRE_SIMD=ON
step "libjpeg-turbo: build"
run cmake --build "$BLD/jpeg" --target jpeg-static -j "$JOBS"
install -m 644 "$BLD/jpeg/libjpeg.a" "$SP/lib/"
install -m 644 "$BLD/jpeg/jconfig.h" "$SRC/libjpeg-turbo/jerror.h" \
  "$SRC/libjpeg-turbo/jmorecfg.h" "$SRC/libjpeg-turbo/jpeglib.h" "$SP/include/"

# --- curl ---------------------------------------------------------------------
# The results of curl's configure checks (each one compiles windows.h, about
# 2 s; all of them take 2 to 3 minutes) for exactly the CURL_OPTS below and
# this toolchain: a full configure gives the same curl_config.h. They are used
# only when the toolchain fingerprint and curl's upstream version match;
# otherwise the checks run. Every build saves its results in
# PREFIX/share/brenvik-deps/curl-checks.cmake: after changing CURL_OPTS or the
# toolchain, build once with BRENVIK_DEPS_FULL_CHECKS=1 (in a scratch
# CACHE_ROOT) and paste that file here, with CURL_CHECKS_FOR set to the
# fingerprint it names.
CURL_CHECKS_FOR="mingw-w64-x86-64-dev=10.0.0-3 gcc=12-posix curl=7.88.1"
curl_checks_preset() {
  cat <<'EOF'
set(CMAKE_HAVE_LIBC_PTHREAD "1" CACHE INTERNAL "")
set(HAVE_ALARM "" CACHE INTERNAL "")
set(HAVE_ARPA_TFTP_H "" CACHE INTERNAL "")
set(HAVE_ATOMIC "1" CACHE INTERNAL "")
set(HAVE_BASENAME "1" CACHE INTERNAL "")
set(HAVE_BOOL_T "1" CACHE INTERNAL "")
set(HAVE_BUILTIN_AVAILABLE "" CACHE INTERNAL "")
set(HAVE_CLOCK_GETTIME_MONOTONIC "1" CACHE INTERNAL "")
set(HAVE_FCHMOD "" CACHE INTERNAL "")
set(HAVE_FCNTL_O_NONBLOCK "" CACHE INTERNAL "")
set(HAVE_FILE_OFFSET_BITS "1" CACHE INTERNAL "")
set(HAVE_FREEADDRINFO "1" CACHE INTERNAL "")
set(HAVE_FSETXATTR "" CACHE INTERNAL "")
set(HAVE_FTRUNCATE "1" CACHE INTERNAL "")
set(HAVE_GETADDRINFO "1" CACHE INTERNAL "")
set(HAVE_GETPEERNAME "1" CACHE INTERNAL "")
set(HAVE_GETPPID "" CACHE INTERNAL "")
set(HAVE_GETPWUID_R "" CACHE INTERNAL "")
set(HAVE_GETRLIMIT "" CACHE INTERNAL "")
set(HAVE_GETSOCKNAME "1" CACHE INTERNAL "")
set(HAVE_GLIBC_STRERROR_R "" CACHE INTERNAL "")
set(HAVE_IDN2_H "" CACHE INTERNAL "")
set(HAVE_IFADDRS_H "" CACHE INTERNAL "")
set(HAVE_IF_NAMETOINDEX "" CACHE INTERNAL "")
set(HAVE_INET_NTOP "1" CACHE INTERNAL "")
set(HAVE_INET_PTON "1" CACHE INTERNAL "")
set(HAVE_IOCTLSOCKET "1" CACHE INTERNAL "")
set(HAVE_IOCTLSOCKET_CAMEL "" CACHE INTERNAL "")
set(HAVE_IOCTLSOCKET_CAMEL_FIONBIO "" CACHE INTERNAL "")
set(HAVE_IOCTLSOCKET_FIONBIO "1" CACHE INTERNAL "")
set(HAVE_IOCTL_FIONBIO "" CACHE INTERNAL "")
set(HAVE_IOCTL_SIOCGIFADDR "" CACHE INTERNAL "")
set(HAVE_LIBGEN_H "1" CACHE INTERNAL "")
set(HAVE_LIBWINMM "1" CACHE INTERNAL "")
set(HAVE_LIBWS2_32 "1" CACHE INTERNAL "")
set(HAVE_LINUX_TCP_H "" CACHE INTERNAL "")
set(HAVE_LOCALE_H "1" CACHE INTERNAL "")
set(HAVE_MACH_ABSOLUTE_TIME "" CACHE INTERNAL "")
set(HAVE_MINGW_ORIGINAL "" CACHE INTERNAL "")
set(HAVE_MSG_NOSIGNAL "" CACHE INTERNAL "")
set(HAVE_NETINET_TCP_H "" CACHE INTERNAL "")
set(HAVE_PIPE "" CACHE INTERNAL "")
set(HAVE_POLL_H "" CACHE INTERNAL "")
set(HAVE_POSIX_STRERROR_R "" CACHE INTERNAL "")
set(HAVE_RECV "1" CACHE INTERNAL "")
set(HAVE_SEND "1" CACHE INTERNAL "")
set(HAVE_SENDMSG "" CACHE INTERNAL "")
set(HAVE_SETLOCALE "1" CACHE INTERNAL "")
set(HAVE_SETMODE "1" CACHE INTERNAL "")
set(HAVE_SETRLIMIT "" CACHE INTERNAL "")
set(HAVE_SETSOCKOPT_SO_NONBLOCK "" CACHE INTERNAL "")
set(HAVE_SIGINTERRUPT "" CACHE INTERNAL "")
set(HAVE_SIZEOF_ADDRESS_FAMILY "FALSE" CACHE INTERNAL "")
set(HAVE_SIZEOF_CURL_OFF_T "TRUE" CACHE INTERNAL "")
set(HAVE_SIZEOF_INT "TRUE" CACHE INTERNAL "")
set(HAVE_SIZEOF_LONG "TRUE" CACHE INTERNAL "")
set(HAVE_SIZEOF_LONG_LONG "TRUE" CACHE INTERNAL "")
set(HAVE_SIZEOF_OFF_T "TRUE" CACHE INTERNAL "")
set(HAVE_SIZEOF_SA_FAMILY_T "FALSE" CACHE INTERNAL "")
set(HAVE_SIZEOF_SIZE_T "TRUE" CACHE INTERNAL "")
set(HAVE_SIZEOF_SSIZE_T "TRUE" CACHE INTERNAL "")
set(HAVE_SIZEOF_STRUCT_SOCKADDR_STORAGE "TRUE" CACHE INTERNAL "")
set(HAVE_SIZEOF_TIME_T "TRUE" CACHE INTERNAL "")
set(HAVE_SIZEOF___INT64 "TRUE" CACHE INTERNAL "")
set(HAVE_SNPRINTF "1" CACHE INTERNAL "")
set(HAVE_SOCKETPAIR "" CACHE INTERNAL "")
set(HAVE_SSL_H "" CACHE INTERNAL "")
set(HAVE_STDATOMIC_H "1" CACHE INTERNAL "")
set(HAVE_STDBOOL_H "1" CACHE INTERNAL "")
set(HAVE_STDDEF_H "1" CACHE INTERNAL "")
set(HAVE_STRCASECMP "1" CACHE INTERNAL "")
set(HAVE_STRERROR_R "" CACHE INTERNAL "")
set(HAVE_STROPTS_H "" CACHE INTERNAL "")
set(HAVE_STRTOK_R "1" CACHE INTERNAL "")
set(HAVE_STRTOLL "1" CACHE INTERNAL "")
set(HAVE_STRUCT_TIMEVAL "1" CACHE INTERNAL "")
set(HAVE_SYS_FILIO_H "" CACHE INTERNAL "")
set(HAVE_SYS_IOCTL_H "" CACHE INTERNAL "")
set(HAVE_SYS_RESOURCE_H "" CACHE INTERNAL "")
set(HAVE_SYS_UN_H "" CACHE INTERNAL "")
set(HAVE_SYS_UTSNAME_H "" CACHE INTERNAL "")
set(HAVE_SYS_XATTR_H "" CACHE INTERNAL "")
set(HAVE_UNISTD_H "1" CACHE INTERNAL "")
set(HAVE_UTIMES "" CACHE INTERNAL "")
set(HAVE_VARIADIC_MACROS_C99 "1" CACHE INTERNAL "")
set(HAVE_VARIADIC_MACROS_GCC "1" CACHE INTERNAL "")
set(HAVE_WINCRYPT_H "1" CACHE INTERNAL "")
set(HAVE_WINDOWS_H "1" CACHE INTERNAL "")
set(HAVE_WINSOCK2_H "1" CACHE INTERNAL "")
set(HAVE_WS2TCPIP_H "1" CACHE INTERNAL "")
set(HAVE__STRTOI64 "1" CACHE INTERNAL "")
set(SIZEOF_ADDRESS_FAMILY "" CACHE INTERNAL "")
set(SIZEOF_CURL_OFF_T "8" CACHE INTERNAL "")
set(SIZEOF_INT "4" CACHE INTERNAL "")
set(SIZEOF_LONG "4" CACHE INTERNAL "")
set(SIZEOF_LONG_LONG "8" CACHE INTERNAL "")
set(SIZEOF_OFF_T "8" CACHE INTERNAL "")
set(SIZEOF_SA_FAMILY_T "" CACHE INTERNAL "")
set(SIZEOF_SIZE_T "8" CACHE INTERNAL "")
set(SIZEOF_SSIZE_T "8" CACHE INTERNAL "")
set(SIZEOF_STRUCT_SOCKADDR_STORAGE "128" CACHE INTERNAL "")
set(SIZEOF_TIME_T "8" CACHE INTERNAL "")
set(SIZEOF___INT64 "8" CACHE INTERNAL "")
set(USE_WINCRYPT "1" CACHE INTERNAL "")
EOF
}
toolchain_fingerprint() {
  printf 'mingw-w64-x86-64-dev=%s gcc=%s curl=%s' \
    "$(dpkg-query -W -f='${Version}' mingw-w64-x86-64-dev 2>/dev/null || echo '?')" \
    "$("$CC_X" -dumpfullversion)" "$(v=${VER[curl]#*:}; printf '%s' "${v%%-*}")"
}

CURL_OPTS=(
  -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DENABLE_MANUAL=OFF -DPICKY_COMPILER=OFF
  -DCURL_ENABLE_SSL=OFF -DCURL_ZLIB=OFF -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF
  -DUSE_LIBIDN2=OFF -DUSE_WIN32_IDN=OFF -DCURL_USE_LIBPSL=OFF
  -DCURL_USE_LIBSSH2=OFF -DCURL_USE_LIBSSH=OFF -DCURL_USE_GSSAPI=OFF
  -DUSE_NGHTTP2=OFF -DUSE_NGTCP2=OFF -DUSE_QUICHE=OFF -DUSE_MSH3=OFF -DENABLE_ARES=OFF
  -DCURL_DISABLE_HTTP=OFF -DCURL_DISABLE_FTP=OFF
  -DCURL_DISABLE_LDAP=ON -DCURL_DISABLE_LDAPS=ON -DCURL_DISABLE_DICT=ON
  -DCURL_DISABLE_FILE=ON -DCURL_DISABLE_GOPHER=ON -DCURL_DISABLE_IMAP=ON
  -DCURL_DISABLE_MQTT=ON -DCURL_DISABLE_POP3=ON -DCURL_DISABLE_RTSP=ON
  -DCURL_DISABLE_SMB=ON -DCURL_DISABLE_SMTP=ON -DCURL_DISABLE_TELNET=ON
  -DCURL_DISABLE_TFTP=ON -DCURL_CA_BUNDLE=none -DCURL_CA_PATH=none
)

step "curl: configure"
fp=$(toolchain_fingerprint)
preset=()
if [ "$fp" = "$CURL_CHECKS_FOR" ] && [ "${BRENVIK_DEPS_FULL_CHECKS:-0}" != 1 ]; then
  curl_checks_preset >"$WORK/curl-checks.cmake"
  preset=(-C "$WORK/curl-checks.cmake")
  say "  using the saved results of curl's configure checks"
else
  say "  running all of curl's configure checks (slow; toolchain: $fp)"
fi
run cmake "${preset[@]}" -S "$SRC/curl" -B "$BLD/curl" "${CMAKE_COMMON[@]}" "${CURL_OPTS[@]}"
grep -q '^-- Enabled protocols: FTP HTTP$' "$LOG" || die "curl: unexpected protocol set"
step "curl: build"
run cmake --build "$BLD/curl" -j "$JOBS"
run env DESTDIR="$STAGE" cmake --install "$BLD/curl"
mkdir -p "$SP/share/brenvik-deps"
{
  printf '# curl configure check results; toolchain: %s\n' "$fp"
  sed -nE 's/^(((HAVE|SIZEOF)_[A-Za-z0-9_]*)|USE_WINCRYPT|CMAKE_HAVE_LIBC_PTHREAD):INTERNAL=(.*)$/set(\1 "\4" CACHE INTERNAL "")/p' \
    "$BLD/curl/CMakeCache.txt"
} >"$SP/share/brenvik-deps/curl-checks.cmake"

# --- FreeImage ----------------------------------------------------------------
# Core + BMP + JPEG plugins (with the libjpeg-turbo above). Formats are numbered
# in registration order, so a disabled placeholder keeps the ICO slot and
# FIF_JPEG stays 2.
step "FreeImage: patch"
FI="$SRC/freeimage"
cat >"$WORK/plugin-list.pl" <<'EOF'
s~(void DLL_CALLCONV\nFreeImage_Initialise\()~// brenvik-deps: placeholder for plugins that are not built.\nstatic void DLL_CALLCONV\nbrenvik_InitNotBuilt(Plugin *, int) {\n}\n\n${1}~
  or die "FreeImage_Initialise not found\n";
s~([ \t]*)s_plugins->AddNode\(InitBMP\);\n.*?#endif // unsupported by MS Visual Studio 2003 !!!\n~${1}s_plugins->AddNode(InitBMP);
${1}// brenvik-deps: only BMP and JPEG are built; the ICO slot stays as a
${1}// disabled placeholder so that FIF_JPEG keeps its number (2).
${1}{
${1}\tFREE_IMAGE_FORMAT fif = s_plugins->AddNode(brenvik_InitNotBuilt, NULL, "ICO", "Windows Icon (not built)", "ico", NULL);
${1}\tPluginNode *node = s_plugins->FindNodeFromFIF(fif);
${1}\tif (node) node->m_enabled = FALSE;
${1}}
${1}s_plugins->AddNode(InitJPEG);
~s or die "plugin list not found\n";
# Win64: _findfirst returns intptr_t, not long.
s~long find_handle;~intptr_t find_handle;~ or die "find_handle not found\n";
s~find_handle = \(long\)_findfirst~find_handle = _findfirst~ or die "_findfirst not found\n";
EOF
perl -0pi "$WORK/plugin-list.pl" "$FI/Source/FreeImage/Plugin.cpp"
grep -q 'AddNode(InitPNG)' "$FI/Source/FreeImage/Plugin.cpp" && die "FreeImage: plugin list patch failed"

step "FreeImage: build"
fi_srcs=()
for f in "$FI"/Source/FreeImage/*.cpp "$FI"/Source/FreeImage/*.c \
         "$FI"/Source/Metadata/*.cpp "$FI"/Source/FreeImageToolkit/*.cpp; do
  b=$(basename "$f")
  case "$b" in
    Plugin.cpp | PluginBMP.cpp | PluginJPEG.cpp) ;;
    Plugin*.cpp) continue ;;                       # other formats
    J2KHelper.cpp | MNGHelper.cpp | PSDParser.cpp | TIFFLogLuv.cpp) continue ;; # their plugins' helpers
    ZLibInterface.cpp | XTIFF.cpp) continue ;;     # need zlib / libtiff
  esac
  fi_srcs+=("${f#"$FI"/}")
done
FI_MK="$BLD/freeimage/Makefile"
mkdir -p "$BLD/freeimage"
{
  printf 'SRCDIR := %s\n' "$FI"
  printf 'CC := %s\nCXX := %s\nAR := %s\n' "$CC_X" "$CXX_X" "$HOST-ar"
  # shellcheck disable=SC2016 # $(SRCDIR) is make syntax
  printf 'CPPFLAGS := -DNDEBUG -DFREEIMAGE_LIB -I$(SRCDIR)/Source -I$(SRCDIR)/Source/Metadata -I$(SRCDIR)/Source/FreeImageToolkit -I%s/include\n' "$SP"
  printf 'CFLAGS := -O2 -fexceptions\n'
  printf 'CXXFLAGS := -O2 -fexceptions -Wno-ctor-dtor-privacy\n'
  printf 'SRCS := %s\n' "${fi_srcs[*]}"
  cat <<'EOF'
OBJS := $(addprefix obj/,$(addsuffix .o,$(basename $(SRCS))))
libfreeimage.a: $(OBJS)
	rm -f $@
	$(AR) rcs $@ $^
obj/%.o: $(SRCDIR)/%.cpp
	@mkdir -p $(dir $@)
	$(CXX) $(CPPFLAGS) $(CXXFLAGS) -c $< -o $@
obj/%.o: $(SRCDIR)/%.c
	@mkdir -p $(dir $@)
	$(CC) $(CPPFLAGS) $(CFLAGS) -c $< -o $@
EOF
} >"$FI_MK"
run make -C "$BLD/freeimage" -j "$JOBS"
install -m 644 "$BLD/freeimage/libfreeimage.a" "$SP/lib/"
install -m 644 "$FI/Source/FreeImage.h" "$SP/include/"

# --- licences, stamp, move into place -----------------------------------------
step "finishing"
for p in curl libjpeg-turbo freeimage; do
  mkdir -p "$SP/share/doc/$p"
  cp "$SRC/$p/debian/copyright" "$SP/share/doc/$p/copyright"
done
cp "$SRC/curl/COPYING" "$SP/share/doc/curl/COPYING"
cp "$SRC/libjpeg-turbo/LICENSE.md" "$SRC/libjpeg-turbo/README.ijg" "$SP/share/doc/libjpeg-turbo/"
cp "$SRC"/freeimage/license-*.txt "$SP/share/doc/freeimage/"
for f in libcurl.a libjpeg.a libfreeimage.a; do
  [ -s "$SP/lib/$f" ] || die "missing $SP/lib/$f"
done
say "  ($(($(date +%s) - step_t)) s)"
cp "$LOG" "$SP/share/brenvik-deps/build.log"
{
  printf 'key=%s\n' "$KEY"
  printf 'curl=%s\nlibjpeg-turbo=%s\nfreeimage=%s\n' "${VER[curl]}" "${VER[libjpeg-turbo]}" "${VER[freeimage]}"
  printf 'script_sha256=%s\n' "$(sha256sum "$SCRIPT_PATH" | cut -d' ' -f1)"
  printf 'toolchain=%s\n' "$fp"
  printf 'built=%s\n' "$(date -u +%Y-%m-%dT%H:%M:%SZ)"
} >"$SP/$STAMP_NAME" # written last
mv -T "$SP" "$PREFIX"
rm -f "$CACHE_ROOT/failed-$KEY.log"
say "built $PREFIX in $(($(date +%s) - T_START)) s"
finish
