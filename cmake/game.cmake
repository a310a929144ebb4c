# The game's library, the same for every backend; app/main.cpp is the program's own.
file(GLOB GAME_SOURCES CONFIGURE_DEPENDS
  app/*.cpp base/*.cpp kana/*.cpp modes/*.cpp scoring/*.cpp ui/*.cpp services/*.cpp)
list(FILTER GAME_SOURCES EXCLUDE REGEX ".*/app/main\\.cpp$")
add_library(game STATIC ${GAME_SOURCES})
target_include_directories(game PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(game PUBLIC engine)
