# Hardening for every build of the program, after the OpenSSF Compiler
# Options Hardening Guide for C and C++. Each flag is probed rather than
# assumed, so an older or different toolchain builds without what it lacks.
# Distributions that bring their own flags turn all of it off.
#
# The flags go to every program that the build compiles and links, its tests
# and a GoogleTest built from its sources too, not to the program alone: a
# distribution's check of the build log (Debian's blhc) expects each flag
# that it sees anywhere on every line. Included before any target is made.
option(LOGIN_MATCH_HARDENING
    "Add the project's compiler and linker hardening flags" ON)

if(NOT LOGIN_MATCH_HARDENING)
    return()
endif()

include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)
include(CheckPIESupported)

# With CMP0083, a target that is position independent is also linked as a
# position-independent executable, where the toolchain supports it.
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# Control-flow protection is each processor's own: Intel's CET on x86-64,
# and BTI with pointer authentication on arm64.
set(hardeningCompileFlags -fstack-protector-strong -fstack-clash-protection)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    list(APPEND hardeningCompileFlags -fcf-protection=full)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64)$")
    list(APPEND hardeningCompileFlags -mbranch-protection=standard)
endif()
foreach(flag IN LISTS hardeningCompileFlags)
    string(MAKE_C_IDENTIFIER "LOGIN_MATCH_HAVE${flag}" supported)
    check_cxx_compiler_flag(${flag} ${supported})
    if(${supported})
        add_compile_options(${flag})
    endif()
endforeach()

# Bounds checks in libstdc++'s containers and strings; other standard
# libraries ignore it.
add_compile_definitions(_GLIBCXX_ASSERTIONS)

foreach(flag IN ITEMS "LINKER:-z,relro" "LINKER:-z,now" "LINKER:-z,noexecstack")
    string(MAKE_C_IDENTIFIER "LOGIN_MATCH_HAVE_${flag}" supported)
    check_linker_flag(CXX "${flag}" ${supported})
    if(${supported})
        add_link_options("${flag}")
    endif()
endforeach()

# _FORTIFY_SOURCE works only with optimisation, and warns without it. A
# packager's own definition wins; the compiler's default, if it has one, is
# replaced without a warning. Level 3 where the C library provides it, else 2.
string(TOUPPER "${CMAKE_BUILD_TYPE}" buildType)
if(NOT "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${buildType}}" MATCHES "_FORTIFY_SOURCE")
    foreach(level IN ITEMS 3 2)
        set(CMAKE_REQUIRED_FLAGS "-O2 -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=${level}")
        set(CMAKE_REQUIRED_QUIET ON)
        check_cxx_source_compiles("
            #include <cstdio>
            #if !defined(__USE_FORTIFY_LEVEL) || __USE_FORTIFY_LEVEL < ${level}
            #error this level of _FORTIFY_SOURCE is not provided
            #endif
            int main() { std::puts(\"\"); }
            " LOGIN_MATCH_HAVE_FORTIFY_SOURCE_${level})
        unset(CMAKE_REQUIRED_FLAGS)
        unset(CMAKE_REQUIRED_QUIET)
        if(LOGIN_MATCH_HAVE_FORTIFY_SOURCE_${level})
            add_compile_options(
                "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=${level}>")
            break()
        endif()
    endforeach()
endif()
