/* Controls of the closing report dialog "COURSERAPPORTCLOTURE"; its OK
   button has id 2. */
#pragma once

#define IDC_REPORT_PRINT 4401
#define IDC_REPORT_SEND 4402
