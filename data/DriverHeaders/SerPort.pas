unit SerPort;
{ Interface of the serial port driver (example driver header).

  "Info" -> "Driver Headers" lists the files of this folder; a double-click opens one with
  the desktop's viewer. Name another folder in the control file "Pelmor.Ctrl", section
  "DOCs", key "DriverHeaders". }

interface

const
  SerBufSize = 32;   { bytes of the receive buffer }

{ Waits for a character from the serial port and returns it. }
function SerInp: Char;
{ Sends one character; waits while the transmitter is busy. }
procedure SerOut(c: Char);
{ True when a received character is waiting in the buffer. }
function SerStat: Boolean;

implementation

end.
