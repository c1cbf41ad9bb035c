# Cross-compiling the Linux program for another processor with Debian's cross compilers
# (g++-TRIPLET, such as g++-s390x-linux-gnu), for runs under qemu-user:
#   cmake -S . -B build/s390x -DTAVIK_CROSS_TRIPLET=s390x-linux-gnu \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/linux-cross.cmake -DCMAKE_BUILD_TYPE=Release
# tools/cross_checks.sh does this for aarch64, i686 and s390x and runs the program's checks.
if(NOT TAVIK_CROSS_TRIPLET)
  message(FATAL_ERROR "linux-cross.cmake needs -DTAVIK_CROSS_TRIPLET=<triplet>")
endif()
# The compiler checks of the configuration run with the same triplet.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TAVIK_CROSS_TRIPLET)
set(CMAKE_SYSTEM_NAME Linux)
string(REGEX MATCH "^[^-]+" CMAKE_SYSTEM_PROCESSOR "${TAVIK_CROSS_TRIPLET}")

set(CMAKE_CXX_COMPILER ${TAVIK_CROSS_TRIPLET}-g++)

# Headers and libraries of the target only; the build tools come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${TAVIK_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
