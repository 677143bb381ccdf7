# The libraries of the browser build: the static archives web/build-deps.sh made with emcc
# (BERRYTREK_WEB_DEPS/prefix), under the target names the native build gets from its finds,
# and the header-only libraries (rapidjson, stb) copied from the system's headers.
set(BERRYTREK_WEB_DEPS "" CACHE PATH "Directory web/build-deps.sh built the libraries into")
set(web_prefix ${BERRYTREK_WEB_DEPS}/prefix)
if(NOT EXISTS ${web_prefix}/.built-vorbis)
  message(FATAL_ERROR "No browser libraries in ${web_prefix}: run web/build-deps.sh ${BERRYTREK_WEB_DEPS} (make web does)")
endif()

function(web_library target)
  add_library(${target} STATIC IMPORTED GLOBAL)
  list(TRANSFORM ARGN PREPEND ${web_prefix}/lib/lib)
  list(TRANSFORM ARGN APPEND .a)
  list(POP_FRONT ARGN first)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${first} INTERFACE_INCLUDE_DIRECTORIES ${web_prefix}/include
                                             INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()

web_library(ZLIB::ZLIB z)
web_library(PkgConfig::ZSTD zstd)
web_library(PkgConfig::TINYXML2 tinyxml2)
web_library(PNG::PNG png z)
web_library(JPEG::JPEG jpeg)
web_library(TIFF::TIFF tiff z)
web_library(PkgConfig::VORBISFILE vorbisfile vorbis ogg)

# Only the headers, from the system's packages, in a directory of their own so no other
# system header comes along.
set(web_headers ${CMAKE_BINARY_DIR}/header-only)
file(COPY /usr/include/rapidjson DESTINATION ${web_headers})
file(COPY /usr/include/stb DESTINATION ${web_headers})
set(RAPIDJSON_INCLUDE_DIR ${web_headers})
set(STB_INCLUDE_DIR ${web_headers}/stb)
