# Every outside package of the build, found once here (included from the root
# CMakeLists.txt). The imported targets are global, so the folders only name them:
#   Threads::Threads, ZLIB::ZLIB, TinyXML::TinyXML, JPEG::JPEG, PkgConfig::VG_LIBPNG,
#   PkgConfig::VG_OPENJPEG, PkgConfig::VG_EPOXY, PkgConfig::VG_LUAJIT, PkgConfig::VG_VORBISFILE,
#   PkgConfig::VG_VORBISENC, SDL2::SDL2, protobuf::libprotobuf-lite, protobuf::protoc, SQLite::SQLite3,
#   CURL::libcurl, OpenSSL::Crypto, PkgConfig::VG_CAIRO, X11::X11;
#   with tests GTest::gtest and GTest::gtest_main, with benchmarks
#   benchmark::benchmark and benchmark::benchmark_main.
set(CMAKE_FIND_PACKAGE_TARGETS_GLOBAL ON)

set(THREADS_PREFER_PTHREAD_FLAG ON)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(JPEG REQUIRED)
find_package(SDL2 REQUIRED)
# Xlib: the X error handler of the platform layer.
find_package(X11 REQUIRED)
find_package(Protobuf REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
# OpenSSL, which libcurl speaks HTTPS through: the HTTP worker frees its thread's state itself.
find_package(OpenSSL REQUIRED)

# libpng, OpenJPEG, libepoxy and LuaJIT (2.1, the Lua 5.1 API) come through pkg-config.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VG_LIBPNG REQUIRED IMPORTED_TARGET GLOBAL libpng)
pkg_check_modules(VG_OPENJPEG REQUIRED IMPORTED_TARGET GLOBAL libopenjp2)
pkg_check_modules(VG_EPOXY REQUIRED IMPORTED_TARGET GLOBAL epoxy)
pkg_check_modules(VG_LUAJIT REQUIRED IMPORTED_TARGET GLOBAL luajit)
# Ogg Vorbis: decoding for the sound data sources, encoding for the sample-sound tool.
pkg_check_modules(VG_VORBISFILE REQUIRED IMPORTED_TARGET GLOBAL vorbisfile vorbis ogg)
pkg_check_modules(VG_VORBISENC REQUIRED IMPORTED_TARGET GLOBAL vorbisenc vorbis ogg)
# Cairo: the vector drawing of the sample-art tools.
pkg_check_modules(VG_CAIRO REQUIRED IMPORTED_TARGET GLOBAL cairo)

# TinyXML 2.6 from Debian (libtinyxml-dev) ships no CMake package; it is built with
# TIXML_USE_STL, so every user of its header must define it too.
find_path(TINYXML_INCLUDE_DIR tinyxml.h REQUIRED)
find_library(TINYXML_LIBRARY tinyxml REQUIRED)
add_library(TinyXML::TinyXML INTERFACE IMPORTED GLOBAL)
target_include_directories(TinyXML::TinyXML INTERFACE "${TINYXML_INCLUDE_DIR}")
target_link_libraries(TinyXML::TinyXML INTERFACE "${TINYXML_LIBRARY}")
target_compile_definitions(TinyXML::TinyXML INTERFACE TIXML_USE_STL)

if(VG_BUILD_TESTS)
    find_package(GTest REQUIRED)
endif()
if(VG_BUILD_BENCH)
    find_package(benchmark REQUIRED)
endif()

# FreeType (libfreetype-dev) for the vector-font converter of tools/fonts and its benchmark.
pkg_check_modules(VG_FREETYPE REQUIRED IMPORTED_TARGET GLOBAL freetype2)
