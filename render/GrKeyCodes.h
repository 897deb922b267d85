/* The program's key codes from the toolkit's: named keys and F1-F12 get  */
/* the binding table's rows, other codes below 128 stay (letters in lower */
/* case), anything else is -1.                                            */
#ifndef GR_KEY_CODES_H
#define GR_KEY_CODES_H

int VrnDspKeyCodeFromWx(int ToolkitCode);

#endif /* GR_KEY_CODES_H */
