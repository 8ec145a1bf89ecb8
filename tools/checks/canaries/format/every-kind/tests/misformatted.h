// A line longer than .clang-format's limit.
#pragma once

int sumOfSeven(int first, int second, int third, int fourth, int fifth, int sixth, int seventh, int eighth);
