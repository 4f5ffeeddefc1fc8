COM1	0	Kestrune
