program XMegaDemo;
{ Two processes share a pipe; a timer interrupt cycles through the colours. }

define
  ProcClock = 32000000;
  UartC0    = 115200;
  DMAchan0  = 1;

type
  TColor = (Red, Green, Blue);

var
  Buffer : pipe[16] of Byte;
  Color  : TColor;
  Count  : LongWord;

process Producer(32, 16 : iData);
var
  n: Byte;
begin
  n := 0;
  repeat
    PipeSend(Buffer, n);
    Inc(n);
    Schedule;
  until False;
end;

process Consumer(32, 16 : iData);
begin
  repeat
    if PipeStat(Buffer) > 0 then
    begin
      PORTA_OUT := PipeRecv(Buffer);
      Inc(Count);
    end;
    Schedule;
  until False;
end;

interrupt TCC0_OVF;
begin
  case Color of
    Red:   Color := Green;
    Green: Color := Blue;
  else
    Color := Red;
  end;
end;

begin
  PORTA_DIR := $FF;
  OscSelect(1);
  DMA_Start(0);
  Start(Producer);
  Start(Consumer);
  EnableInts;
  repeat
    Schedule;
  until False;
end.
