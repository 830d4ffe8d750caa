# The browser build, made by scripts/web.sh with emcmake. The C libraries (SDL2 and its image,
# font and sound libraries, freetype, pugixml, zlib) come built for WebAssembly from
# scripts/web-deps.sh (SKYVANE_WEB_DEPS is its prefix); the header-only ones (glm,
# nlohmann-json, CLI11, fmt) are the host's Debian packages.
set(SKYVANE_WEB_DEPS "" CACHE PATH "Prefix of the WebAssembly libraries (scripts/web-deps.sh)")
if(NOT EXISTS "${SKYVANE_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "SKYVANE_WEB_DEPS='${SKYVANE_WEB_DEPS}' holds no libSDL2.a: build with scripts/web.sh")
endif()
set(SKYVANE_WEB_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "Where the free font shipped in the data package lies")

# Only these folders of /usr/include are seen, never the host's C library.
set(_host_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${_host_headers}")
foreach(dir glm nlohmann CLI fmt)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: scripts/web.sh installs its Debian package")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${_host_headers}/${dir}" SYMBOLIC)
endforeach()

# No threads on the page, and the toolchain's own SDL headers stay out of the way.
set(_web_flags -fexceptions)
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_compile_options(${_web_flags})
add_link_options(${_web_flags})

add_library(skyvane_engine_deps INTERFACE)
target_include_directories(skyvane_engine_deps INTERFACE "${SKYVANE_WEB_DEPS}/include/SDL2"
                                                         "${SKYVANE_WEB_DEPS}/include" "${_host_headers}")
target_compile_definitions(skyvane_engine_deps INTERFACE FMT_HEADER_ONLY)
target_link_libraries(skyvane_engine_deps INTERFACE
  "${SKYVANE_WEB_DEPS}/lib/libSDL2_mixer.a" "${SKYVANE_WEB_DEPS}/lib/libSDL2_ttf.a"
  "${SKYVANE_WEB_DEPS}/lib/libfreetype.a" "${SKYVANE_WEB_DEPS}/lib/libSDL2_image.a"
  "${SKYVANE_WEB_DEPS}/lib/libSDL2.a")
add_library(skyvane_game_deps INTERFACE)
target_link_libraries(skyvane_game_deps INTERFACE "${SKYVANE_WEB_DEPS}/lib/libpugixml.a" "${SKYVANE_WEB_DEPS}/lib/libz.a")

# The page: index.html from web/shell.html, the game's wasm and JavaScript, and the content (with
# the font) as one preloaded data package.
function(skyvane_web_page target)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME "skyvane" SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXIT_RUNTIME=0 -sENVIRONMENT=web
    # What SDL's web audio and timers call in the page (Emscripten's own SDL port adds these; a
    # file, as their names start with a '$' the build tools would rewrite).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json"
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','callMain']"
    "--pre-js=${CMAKE_SOURCE_DIR}/web/pre.js"
    "--preload-file=${CMAKE_SOURCE_DIR}/content@/content"
    "--preload-file=${SKYVANE_WEB_FONT_DIR}/DejaVuSans.ttf@/content/Fonts/DejaVu Sans.ttf"
    "--preload-file=${SKYVANE_WEB_FONT_DIR}/DejaVuSans-Bold.ttf@/content/Fonts/DejaVu Sans-Bold.ttf"
    "--exclude-file=*GENERATED.txt")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/shell.html" "$<TARGET_FILE_DIR:${target}>/index.html")
endfunction()
