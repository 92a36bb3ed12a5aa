# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (GCC, POSIX threads: std::thread and
# std::mutex need them). The programs and tests it builds run under Wine here (cmake/wine-run).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(quelvar_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${quelvar_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${quelvar_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${quelvar_mingw}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${quelvar_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Every program runs alone: the C and C++ runtimes and winpthread linked in, only Windows' own DLLs
# imported (kernel32, msvcrt, ...), so nothing needs shipping beside the .exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++ -static")
# CTest (and test discovery) run the programs under Wine, in a prefix under the build folder.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run ${CMAKE_BINARY_DIR}/wine)
