# Static curl + FreeImage + libjpeg for the MinGW-w64 (x86_64) build.
#
# BRENVIK_DEPS_PREFIX is the directory printed (last stdout line) by
#   cmake/build-deps.sh ~/.cache/brenvik-deps
# It holds include/ and lib/ with libcurl.a, libfreeimage.a and libjpeg.a.
#
# Defines:
#   BRENVIK_DEPS_DEFINES   FREEIMAGE_LIB;CURL_STATICLIB
#   BRENVIK_DEPS_INCLUDES  <prefix>/include
#   BRENVIK_DEPS_LIBS      the three archives in link order, then the Windows
#                          libraries they need (ws2_32, bcrypt, advapi32)
#   imported targets Brenvik::curl, Brenvik::jpeg, Brenvik::FreeImage and
#   Brenvik::deps (all three) carrying the same definitions, include
#   directories and link dependencies.
#
# Sources must include <windows.h> or <curl/curl.h> before <FreeImage.h>.
# Link the program with -static so that libstdc++, libgcc and winpthread are
# not needed as DLLs either.

set(BRENVIK_DEPS_PREFIX "${BRENVIK_DEPS_PREFIX}" CACHE PATH
    "Prefix of the cross-built curl, libjpeg and FreeImage (printed by cmake/build-deps.sh)")
if(NOT BRENVIK_DEPS_PREFIX)
  message(FATAL_ERROR "BRENVIK_DEPS_PREFIX is not set: run "
          "'cmake/build-deps.sh ~/.cache/brenvik-deps' and pass the directory it prints "
          "as -DBRENVIK_DEPS_PREFIX=...")
endif()

set(_brenvik_deps_inc "${BRENVIK_DEPS_PREFIX}/include")
set(_brenvik_deps_lib "${BRENVIK_DEPS_PREFIX}/lib")
foreach(_f include/curl/curl.h include/FreeImage.h include/jpeglib.h
           lib/libcurl.a lib/libfreeimage.a lib/libjpeg.a .brenvik-deps-complete)
  if(NOT EXISTS "${BRENVIK_DEPS_PREFIX}/${_f}")
    message(FATAL_ERROR "BRENVIK_DEPS_PREFIX=${BRENVIK_DEPS_PREFIX} is not a complete "
            "dependency prefix (missing ${_f}); run cmake/build-deps.sh again")
  endif()
endforeach()

set(BRENVIK_DEPS_DEFINES FREEIMAGE_LIB CURL_STATICLIB)
set(BRENVIK_DEPS_INCLUDES "${_brenvik_deps_inc}")
# curl built without TLS, zlib, idn, ssh, ldap, psl, brotli and zstd needs only
# Winsock, BCryptGenRandom and the CryptoAPI of advapi32 (NTLM).
set(BRENVIK_DEPS_SYSTEM_LIBS ws2_32 bcrypt advapi32)
set(BRENVIK_DEPS_LIBS
    "${_brenvik_deps_lib}/libfreeimage.a"
    "${_brenvik_deps_lib}/libjpeg.a"
    "${_brenvik_deps_lib}/libcurl.a"
    ${BRENVIK_DEPS_SYSTEM_LIBS})

if(NOT TARGET Brenvik::jpeg)
  add_library(Brenvik::jpeg STATIC IMPORTED)
  set_target_properties(Brenvik::jpeg PROPERTIES
    IMPORTED_LOCATION "${_brenvik_deps_lib}/libjpeg.a"
    IMPORTED_LINK_INTERFACE_LANGUAGES C
    INTERFACE_INCLUDE_DIRECTORIES "${_brenvik_deps_inc}")

  add_library(Brenvik::FreeImage STATIC IMPORTED)
  set_target_properties(Brenvik::FreeImage PROPERTIES
    IMPORTED_LOCATION "${_brenvik_deps_lib}/libfreeimage.a"
    IMPORTED_LINK_INTERFACE_LANGUAGES CXX
    INTERFACE_INCLUDE_DIRECTORIES "${_brenvik_deps_inc}"
    INTERFACE_COMPILE_DEFINITIONS FREEIMAGE_LIB
    INTERFACE_LINK_LIBRARIES Brenvik::jpeg)

  add_library(Brenvik::curl STATIC IMPORTED)
  set_target_properties(Brenvik::curl PROPERTIES
    IMPORTED_LOCATION "${_brenvik_deps_lib}/libcurl.a"
    IMPORTED_LINK_INTERFACE_LANGUAGES C
    INTERFACE_INCLUDE_DIRECTORIES "${_brenvik_deps_inc}"
    INTERFACE_COMPILE_DEFINITIONS CURL_STATICLIB
    INTERFACE_LINK_LIBRARIES "${BRENVIK_DEPS_SYSTEM_LIBS}")

  add_library(Brenvik::deps INTERFACE IMPORTED)
  set_target_properties(Brenvik::deps PROPERTIES
    INTERFACE_LINK_LIBRARIES "Brenvik::FreeImage;Brenvik::jpeg;Brenvik::curl")
endif()

unset(_f)
unset(_brenvik_deps_inc)
unset(_brenvik_deps_lib)
