// Two spaces where one belongs.
#pragma once

int  answer();
