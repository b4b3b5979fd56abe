unit Leds;
{ Drives the LEDs on port B. }

interface

const
  LedMask = $0F;

procedure LedsInit;
procedure LedsOn(mask: Byte);
function LedsState: Byte;

implementation

var
  State: Byte;

procedure LedsInit;
begin
  DDRB := LedMask;
  State := 0;
end;

procedure LedsOn(mask: Byte);
begin
  State := mask and LedMask;
  PORTB := State;
end;

function LedsState: Byte;
begin
  LedsState := State;
end;

begin
  LedsInit;
end.
