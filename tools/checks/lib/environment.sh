# shellcheck shell=bash
# What every run of the checks sets, for tools/check and .ci/run alike, which
# source it from the top of the checkout: builds and tests use every core,
# and the compiler cache, where there is one, keeps its cache in the user's
# ~/.cache, outside the tree, where the next run finds it.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER+set}" ]; then
    if ccache --version >/dev/null 2>&1; then
        export CMAKE_CXX_COMPILER_LAUNCHER=ccache
    else
        echo "tools/check: builds without a compiler cache, as there is no ccache (on Debian: apt-get install ccache)" >&2
    fi
fi
# In depend mode, ccache takes the list of headers from the compiler's
# dependency output rather than run the preprocessor again.
export CCACHE_BASEDIR=$PWD CCACHE_DEPEND=${CCACHE_DEPEND-1}
if [ "$EUID" -eq 0 ]; then
    # Root may read a clone that is another user's, as sudo leaves it.
    export GIT_CONFIG_COUNT=1 GIT_CONFIG_KEY_0=safe.directory GIT_CONFIG_VALUE_0=$PWD
fi
