# cmake -DMESSAGE=... -P fail.cmake: fails with the message. A build that
# cannot make the tests registers it in their place, so that ctest says why.
message(FATAL_ERROR "${MESSAGE}")
