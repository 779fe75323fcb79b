# The system's libraries. Their Debian packages are listed in scripts/packages.txt.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Boost REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)
find_path(PICOJSON_INCLUDE_DIR picojson.h REQUIRED)

pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer fontconfig)
# Asked whether the window can be seen, which SDL does not always tell.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(Curl REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(Icu REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
pkg_check_modules(Httplib REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(Pugixml REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(Sqlcipher REQUIRED IMPORTED_TARGET sqlcipher)
pkg_check_modules(Zip REQUIRED IMPORTED_TARGET libzip)

add_library(picojson INTERFACE)
target_include_directories(picojson SYSTEM INTERFACE ${PICOJSON_INCLUDE_DIR})
