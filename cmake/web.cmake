# The browser build (configured through emcmake): the same engine and game on the web backend,
# linked to a .js + .wasm + .data package, then laid out as a site with hashed names, a
# service worker and pre-compressed copies (tools/web/package_site.py).
set(KANA_WEB_SITE ${CMAKE_BINARY_DIR}/site)

# Only the two single-file libraries, never the whole /usr/include (its C library headers
# would shadow emscripten's).
set(KANA_WEB_THIRD_PARTY ${CMAKE_BINARY_DIR}/third_party)
file(MAKE_DIRECTORY ${KANA_WEB_THIRD_PARTY})
foreach(library stb rapidxml)
  file(CREATE_LINK /usr/include/${library} ${KANA_WEB_THIRD_PARTY}/${library} SYMBOLIC)
endforeach()
set(KANA_THIRD_PARTY_INCLUDES ${KANA_WEB_THIRD_PARTY}/stb ${KANA_WEB_THIRD_PARTY}/rapidxml)

# Exceptions on: the property-list reader catches the XML parser's errors, so a damaged store
# is set aside instead of ending the page. This emscripten's -Os also turns inlining off
# (INLINING_LIMIT), which leaves every small library function a call: the program then ran
# several times slower (a vector's bytes released one by one) for a download 2 % smaller.
set(KANA_WEB_FLAGS -Os -sINLINING_LIMIT=0 -fwasm-exceptions)
add_compile_options(${KANA_WEB_FLAGS})
# EM_ASM blocks name their arguments $0, $1 and may take none.
add_compile_options(-Wno-dollar-in-identifier-extension -Wno-gnu-zero-variadic-macro-arguments)

file(GLOB ENGINE_SOURCES CONFIGURE_DEPENDS engine/*/*.cpp)
# No libdeflate here: stb_image decodes every PNG.
list(FILTER ENGINE_SOURCES EXCLUDE REGEX ".*/engine/render/png_decode\\.cpp$")
add_library(engine STATIC ${ENGINE_SOURCES})
target_include_directories(engine PUBLIC ${CMAKE_SOURCE_DIR})
target_include_directories(engine SYSTEM PRIVATE ${KANA_THIRD_PARTY_INCLUDES})

file(GLOB PLATFORM_SOURCES CONFIGURE_DEPENDS platform/*.cpp platform/web/*.cpp
  # A browser for the shares, as on a desktop.
  platform/desktop/java_methods.cpp)
list(FILTER PLATFORM_SOURCES EXCLUDE REGEX ".*/platform/run\\.cpp$")
add_library(platform STATIC ${PLATFORM_SOURCES})
target_link_libraries(platform PUBLIC engine)
# The page names the resource folder (/resources in the data package); nothing is installed.
target_compile_definitions(platform PRIVATE KANA_VERSION="${PROJECT_VERSION}" KANA_INSTALLED_RESOURCES="/resources")

include(cmake/game.cmake)

# ---- resources: the native build's copy, its fonts cut to the characters the game shows -------
# The native copy (fonts from Debian's packages cut down, their licences, the manifest) is made
# as for the desktop; the browser's copy encodes its sounds and lists itself again.
include(cmake/resources.cmake)
set(KANA_WEB_RESOURCES ${CMAKE_BINARY_DIR}/web-resources)
set(KANA_WEB_VOICES ${CMAKE_BINARY_DIR}/web-voices)
set(KANA_WEB_RESOURCE_STAMP ${CMAKE_BINARY_DIR}/web-resources.stamp)
add_custom_command(OUTPUT ${KANA_WEB_RESOURCE_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${KANA_WEB_RESOURCES} ${KANA_WEB_VOICES}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${KANA_RESOURCE_DIR} ${KANA_WEB_RESOURCES}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${KANA_WEB_RESOURCES}/README.md ${KANA_WEB_RESOURCES}/manifest
  # The kana's recordings (most of the assets) come in a package of their own, after the
  # first frame; the manifest lists what the first package holds.
  COMMAND ${CMAKE_COMMAND} -E make_directory ${KANA_WEB_VOICES}
  COMMAND ${CMAKE_COMMAND} -E rename ${KANA_WEB_RESOURCES}/Voice ${KANA_WEB_VOICES}/Voice
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/web/encode_sounds.py ${KANA_WEB_RESOURCES}
  # Images recompressed without loss (the same pixels, a quarter smaller).
  COMMAND find ${KANA_WEB_RESOURCES} -name "*.png" -exec /usr/bin/optipng -quiet -o2 {} +
  COMMAND ${CMAKE_COMMAND} -DDIR=${KANA_WEB_RESOURCES} -P ${CMAKE_SOURCE_DIR}/cmake/make_manifest.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${KANA_WEB_RESOURCE_STAMP}
  DEPENDS resources ${KANA_RESOURCE_DIR}/manifest ${CMAKE_SOURCE_DIR}/tools/web/encode_sounds.py
  COMMENT "Encoding the sounds and recompressing the images for the browser")
add_custom_target(web_resources DEPENDS ${KANA_WEB_RESOURCE_STAMP})

# What the first frame (the splash) reads: the logo that app/app_delegate.cpp names. The page
# downloads it as a file of its own and has the browser decode it while the program comes down;
# the screens after the splash wait for the rest of the resources, which come in a package of
# their own while the program starts (the page unpacks it once the splash is on screen).
set(KANA_WEB_SPLASH_FILES Menu/quorvane_logo_Portrait_i6.png)
set(KANA_WEB_SPLASH_EXCLUDED)
foreach(file ${KANA_WEB_SPLASH_FILES})
  list(APPEND KANA_WEB_SPLASH_EXCLUDED ${KANA_WEB_RESOURCES}/${file})
endforeach()

# ---- the Closure compiler ---------------------------------------------------------------------
# It minifies the program's JavaScript: the page evaluates half as much before the program
# starts. Debian's emscripten brings none; its native Linux build (no Java) comes from npm,
# pinned in tools/web/closure's lockfile, into this build folder, and the link finds it through
# EM_CLOSURE_COMPILER.
find_program(KANA_NPM npm REQUIRED)
set(KANA_CLOSURE_SOURCE ${CMAKE_SOURCE_DIR}/tools/web/closure)
set(KANA_CLOSURE_DIR ${CMAKE_BINARY_DIR}/closure)
set(KANA_CLOSURE_STAMP ${CMAKE_BINARY_DIR}/closure.stamp)
file(MAKE_DIRECTORY ${KANA_CLOSURE_DIR})
add_custom_command(OUTPUT ${KANA_CLOSURE_STAMP}
  COMMAND ${CMAKE_COMMAND} -E copy ${KANA_CLOSURE_SOURCE}/package.json ${KANA_CLOSURE_SOURCE}/package-lock.json ${KANA_CLOSURE_DIR}
  COMMAND ${KANA_NPM} ci --prefer-offline --no-audit --no-fund --loglevel=error
  COMMAND ${CMAKE_COMMAND} -E touch ${KANA_CLOSURE_STAMP}
  WORKING_DIRECTORY ${KANA_CLOSURE_DIR}
  DEPENDS ${KANA_CLOSURE_SOURCE}/package.json ${KANA_CLOSURE_SOURCE}/package-lock.json
  COMMENT "Installing the Closure compiler from npm")
add_custom_target(closure_compiler DEPENDS ${KANA_CLOSURE_STAMP})

# ---- the program ------------------------------------------------------------------------------
add_executable(kana-cards app/main.cpp)
target_link_libraries(kana-cards PRIVATE game platform)
add_dependencies(kana-cards web_resources closure_compiler)
set_property(TARGET kana-cards PROPERTY RULE_LAUNCH_LINK
  "${CMAKE_COMMAND} -E env EM_CLOSURE_COMPILER=${KANA_CLOSURE_DIR}/node_modules/google-closure-compiler-linux/compiler")
set(KANA_WEB_SHELL ${CMAKE_SOURCE_DIR}/platform/web/shell)
target_link_options(kana-cards PRIVATE ${KANA_WEB_FLAGS}
  -lopenal -lidbfs.js
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sEXIT_RUNTIME=0 -sINVOKE_RUN=1
  -sEXPORTED_RUNTIME_METHODS=FS,ccall,UTF8ToString
  -sEXPORTED_FUNCTIONS=_main,_kana_dump,_kana_store,_kana_back,_kana_background,_kana_foreground,_kana_pixel_of,_kana_coordinate,_kana_time,_kana_start
  --extern-pre-js ${KANA_WEB_SHELL}/compile_all.js
  --pre-js ${KANA_WEB_SHELL}/pre.js
  # The packages' loaders need the file system's functions though the program preloads none.
  -sFORCE_FILESYSTEM=1
  # The names the page and the tests share with the program's JavaScript stay as they are.
  --closure 1 --closure-args=--externs=${KANA_WEB_SHELL}/externs.js)
# The packages and the site are made after the link, so a change to what they are made of links
# again.
file(GLOB KANA_WEB_SHELL_FILES CONFIGURE_DEPENDS ${KANA_WEB_SHELL}/*)
set_property(TARGET kana-cards APPEND PROPERTY LINK_DEPENDS ${KANA_WEB_SHELL_FILES} ${KANA_WEB_RESOURCE_STAMP}
  ${CMAKE_SOURCE_DIR}/tools/web/package_site.py ${CMAKE_SOURCE_DIR}/tools/web/repeatable_loader.py
  ${KANA_CLOSURE_STAMP})

add_custom_command(TARGET kana-cards POST_BUILD
  COMMAND /usr/bin/python3 /usr/share/emscripten/tools/file_packager.py ${CMAKE_BINARY_DIR}/resources.data
          --preload ${KANA_WEB_RESOURCES}@/resources --exclude ${KANA_WEB_SPLASH_EXCLUDED}
          --js-output=${CMAKE_BINARY_DIR}/resources.js
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/web/repeatable_loader.py ${CMAKE_BINARY_DIR}/resources.js
  COMMENT "Packing the resources after the splash")
# The voices' package; until it is there a kana is shown without its voice.
add_custom_command(TARGET kana-cards POST_BUILD
  COMMAND /usr/bin/python3 /usr/share/emscripten/tools/file_packager.py ${CMAKE_BINARY_DIR}/voice.data
          --preload ${KANA_WEB_VOICES}/Voice@/resources/Voice --js-output=${CMAKE_BINARY_DIR}/voice.js
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/web/repeatable_loader.py ${CMAKE_BINARY_DIR}/voice.js
  COMMENT "Packing the voices")
add_custom_command(TARGET kana-cards POST_BUILD
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/web/package_site.py
          --build ${CMAKE_BINARY_DIR} --shell ${KANA_WEB_SHELL} --out ${KANA_WEB_SITE}
          --resources ${KANA_WEB_RESOURCES} --splash ${KANA_WEB_SPLASH_FILES}
  COMMENT "Laying out the site in ${KANA_WEB_SITE}")
