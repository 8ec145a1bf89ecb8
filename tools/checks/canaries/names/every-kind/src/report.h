// Tests a macro that nothing defines.
#pragma once
#if LOGIN_MATCH_IN_A_HEADER
#endif
