! Reference formatter for the layout writer's tests: reads lines
! "<edit> <kind> <value>" from standard input, where kind is "i" (a decimal
! 32-bit integer) or "r" (the 16 hex digits of a double's bits), and writes
! each value with that one edit descriptor between brackets.
program format_oracle
  implicit none
  character(len=200) :: line
  character(len=40) :: edit
  character(len=1) :: kind
  character(len=60) :: text
  integer :: ios, n
  integer(8) :: bits
  real(8) :: x
  do
    read(*, '(A)', iostat=ios) line
    if (ios /= 0) exit
    read(line, *) edit, kind, text
    if (kind == 'i') then
      read(text, *) n
      write(*, '("[",' // trim(edit) // ',"]")') n
    else
      read(text, '(Z16)') bits
      x = transfer(bits, x)
      write(*, '("[",' // trim(edit) // ',"]")') x
    end if
  end do
end program format_oracle
