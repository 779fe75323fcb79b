# Everything that a release changes. The values here are for development: they are public, and they stay as they are so
# that a rebuild still reads old saves. Override them with -D when configuring.

# Declares a setting and stops the configuration unless its value matches `pattern` and, if given, has that length.
# The message never shows the value.
function(fennik_setting name default pattern description)
    set(${name} "${default}" CACHE STRING "${description}")
    string(LENGTH "${${name}}" length)
    if(NOT "${${name}}" MATCHES "^${pattern}$" OR (ARGC GREATER 4 AND NOT length EQUAL "${ARGV4}"))
        message(FATAL_ERROR "${name} must be ${description}")
    endif()
endfunction()

fennik_setting(FENNIK_DATABASE_PASS_PHRASE "fennik-development-phrase" "[-_.+!#%=A-Za-z0-9]+"
    "the database's pass phrase: 25 letters, digits or signs of -_.+!#%=" 25)
fennik_setting(FENNIK_CIPHER_KEY "66656e6e696b2d646576656c6f706d656e742d6369706865722d6b65792d3031" "[0-9A-Fa-f]+"
    "the backend cipher's key: 64 hexadecimal digits" 64)
fennik_setting(FENNIK_CIPHER_IV "66656e6e696b2d6465762d69762d3031" "[0-9A-Fa-f]+"
    "the backend cipher's vector: 32 hexadecimal digits" 32)
fennik_setting(FENNIK_SCRAMBLE_BYTE "5A" "[0-9A-Fa-f]+"
    "the byte that scrambles packages: 2 hexadecimal digits" 2)
fennik_setting(FENNIK_APP_VERSION "1.0.0" "[0-9]+\\.[0-9]+\\.[0-9]+"
    "the app's version: three numbers with dots between them")
fennik_setting(FENNIK_SERVER_URL "https://fennik.invalid" "https?://[-._:/A-Za-z0-9]+"
    "the server's address for hosts that name none: an http or https URL")

configure_file(${CMAKE_CURRENT_LIST_DIR}/Settings.h.in ${PROJECT_BINARY_DIR}/generated/Settings.h @ONLY)
add_library(fennik_settings INTERFACE)
target_include_directories(fennik_settings INTERFACE ${PROJECT_BINARY_DIR}/generated)
