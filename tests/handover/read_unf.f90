! Reads the hand-over of the input stage the way a later Fortran stage of the
! suite does: "COMKOR.DAT" with list-directed reads, then the record files
! "x0.UNF", "nei.UNF" and "teta.UNF" as unformatted sequential files, with
! the sizes NN, NEL, NGL and MAX taken from "COMKOR.DAT". Every value is
! printed in a plain text form, one node or element per line, so that a test
! can compare the whole hand-over with what the model must hold.
!
! Usage: read_unf <working folder>
!
! Each record is first read with one value too many, which must fail (the
! record holds exactly the values it should), and then read again with its
! exact size. After the last record of each file the end of the file must
! follow. Any failure prints a line starting with "FAIL" and stops with
! status 1.
program read_unf
  use, intrinsic :: iso_fortran_env, only: iostat_end, iostat_eor
  implicit none
  character(len=1024) :: dir
  integer :: nn, nr, nre, nel, ngl, mx, zero
  integer :: nnei, ncoord, nchar, nmat, nerr
  integer :: i, k, ios, node, counter
  integer, allocatable :: codes(:), nei(:), ni(:), nf(:), elmax(:)
  real, allocatable :: consts(:), x0(:), a0(:), t0(:), elen(:), matv(:)
  double precision, allocatable :: teta(:)
  real :: r1, r2
  integer :: i1, i2, i3, i4, length
  character(len=255) :: text

  if (command_argument_count() /= 1) then
    write (*, '(A)') 'FAIL usage: read_unf <working folder>'
    stop 1
  end if
  call get_command_argument(1, dir)

  ! --- COMKOR.DAT, list-directed -------------------------------------------
  open (10, file=trim(dir)//'/COMKOR.DAT', status='old', action='read', iostat=ios)
  call check(ios, 'open COMKOR.DAT')
  read (10, *, iostat=ios) nn, nr, nre, nel, ngl, mx, zero
  call check(ios, 'COMKOR.DAT line 1')
  write (*, '(A,7(1X,I0))') 'COMKOR', nn, nr, nre, nel, ngl, mx, zero
  if (nn < 1 .or. nel < 1 .or. ngl < 1 .or. mx < 0) call fail('COMKOR.DAT sizes')

  allocate (codes(ngl), consts(ngl))
  do k = 1, nr
    read (10, *, iostat=ios) node, codes
    call check(ios, 'COMKOR.DAT restraint line')
    write (*, '(A,1X,I0,*(1X,I0))') 'RESTR', node, codes
  end do
  ! One elastic line per node with an elastic support; the examples name
  ! each such node once, so there are NRE of them.
  do k = 1, nre
    read (10, *, iostat=ios) node, consts
    call check(ios, 'COMKOR.DAT elastic line')
    write (*, '(A,1X,I0,*(1X,1PE15.8))') 'ELAST', node, consts
  end do
  read (10, *, iostat=ios) nnei, ncoord, nchar, nmat, nerr
  call check(ios, 'COMKOR.DAT counts line')
  write (*, '(A,5(1X,I0))') 'COUNTS', nnei, ncoord, nchar, nmat, nerr

  allocate (matv(30), elmax(5))
  read (10, *, iostat=ios) matv, elmax
  call check(ios, 'COMKOR.DAT material line')
  write (*, '(A,5(1X,1PE15.8))') 'Y0    ', matv(1:5)
  write (*, '(A,5(1X,1PE15.8))') 'SIGMA1', matv(6:10)
  write (*, '(A,5(1X,1PE15.8))') 'SIGMA2', matv(11:15)
  write (*, '(A,5(1X,1PE15.8))') 'R0    ', matv(16:20)
  write (*, '(A,5(1X,1PE15.8))') 'ELIM1 ', matv(21:25)
  write (*, '(A,5(1X,1PE15.8))') 'ELIM2 ', matv(26:30)
  write (*, '(A,5(1X,I0))') 'ELMAX ', elmax

  read (10, *, iostat=ios) i1, r1, i2, i3, i4, r2
  call check(ios, 'COMKOR.DAT line of zeros')
  write (*, '(A,1X,I0,1X,F3.1,3(1X,I0),1X,F3.1)') 'ZEROS', i1, r1, i2, i3, i4, r2
  read (10, *, iostat=ios) i1
  call check(ios, 'COMKOR.DAT single zero')
  write (*, '(A,1X,I0)') 'ZERO', i1
  read (10, *, iostat=ios) i1, i2, counter, i3, r1, r2, i4
  call check(ios, 'COMKOR.DAT counter line')
  write (*, '(A,3(1X,I0),1X,I0,2(1X,F3.1),1X,I0)') 'COUNTER', i1, i2, counter, i3, r1, r2, i4
  ! The text lines are printed with every character they hold, trailing
  ! blanks included (the unit texts and the language keep all 20).
  do k = 1, 7
    read (10, '(A)', advance='no', size=length, iostat=ios) text
    if (ios /= iostat_eor .and. ios /= 0) call check(ios, 'COMKOR.DAT text line')
    write (*, '(A,A,A)') 'TEXT "', text(1:length), '"'
    if (ios == 0) read (10, '(A)')
  end do
  read (10, '(A)', advance='no', size=length, iostat=ios) text
  if (ios /= iostat_end) call fail('COMKOR.DAT has lines after the language')
  close (10)

  ! --- x0.UNF ----------------------------------------------------------------
  allocate (x0(nn * ngl + 1), a0(nel + 1), t0(nel + 1), elen(nel + 1))
  open (11, file=trim(dir)//'/x0.UNF', form='unformatted', access='sequential', &
        status='old', action='read', iostat=ios)
  call check(ios, 'open x0.UNF')
  call realRecord(11, x0, nn * ngl, 'x0.UNF record 1')
  call realRecord(11, a0, nel, 'x0.UNF record 2')
  call realRecord(11, t0, nel, 'x0.UNF record 3')
  call realRecord(11, elen, nel, 'x0.UNF record 4')
  call atEnd(11, 'x0.UNF')
  close (11)
  do i = 1, nn
    write (*, '(A,1X,I0,*(1X,1PE15.8))') 'X0', i, x0((i - 1) * ngl + 1:i * ngl)
  end do
  do i = 1, nel
    write (*, '(A,1X,I0,3(1X,1PE15.8))') 'A0-T0-LEN', i, a0(i), t0(i), elen(i)
  end do

  ! --- nei.UNF ---------------------------------------------------------------
  allocate (nei(nn * mx + 1), ni(nel + 1), nf(nel + 1))
  open (12, file=trim(dir)//'/nei.UNF', form='unformatted', access='sequential', &
        status='old', action='read', iostat=ios)
  call check(ios, 'open nei.UNF')
  call intRecord(12, nei, nn * mx, 'nei.UNF record 1')
  call intRecord(12, ni, nel, 'nei.UNF record 2')
  call intRecord(12, nf, nel, 'nei.UNF record 3')
  call atEnd(12, 'nei.UNF')
  close (12)
  do i = 1, nn
    write (*, '(A,1X,I0,*(1X,I0))') 'NEI', i, nei((i - 1) * mx + 1:i * mx)
  end do
  do i = 1, nel
    write (*, '(A,3(1X,I0))') 'NI-NF', i, ni(i), nf(i)
  end do

  ! --- teta.UNF --------------------------------------------------------------
  allocate (teta(nel * ngl + 1))
  open (13, file=trim(dir)//'/teta.UNF', form='unformatted', access='sequential', &
        status='old', action='read', iostat=ios)
  call check(ios, 'open teta.UNF')
  read (13, iostat=ios) teta(1:nel * ngl + 1)
  if (ios == 0) call fail('teta.UNF record 1 holds more values than NEL*NGL')
  backspace (13)
  read (13, iostat=ios) teta(1:nel * ngl)
  call check(ios, 'teta.UNF record 1')
  call atEnd(13, 'teta.UNF')
  close (13)
  do i = 1, nel
    write (*, '(A,1X,I0,*(1X,1PE24.16))') 'TETA', i, teta((i - 1) * ngl + 1:i * ngl)
  end do
  write (*, '(A)') 'END'

contains

  subroutine check(status, what)
    integer, intent(in) :: status
    character(len=*), intent(in) :: what
    if (status /= 0) then
      write (*, '(A,A,A,I0)') 'FAIL ', what, ': iostat ', status
      stop 1
    end if
  end subroutine check

  subroutine fail(what)
    character(len=*), intent(in) :: what
    write (*, '(A,A)') 'FAIL ', what
    stop 1
  end subroutine fail

  ! Reads a record of exactly n reals: one more must not be there.
  subroutine realRecord(unit, values, n, what)
    integer, intent(in) :: unit, n
    real, intent(inout) :: values(:)
    character(len=*), intent(in) :: what
    integer :: status
    read (unit, iostat=status) values(1:n + 1)
    if (status == 0) call fail(what//' holds more values than expected')
    if (status < 0) call fail(what//' is missing')
    backspace (unit)
    read (unit, iostat=status) values(1:n)
    call check(status, what)
  end subroutine realRecord

  subroutine intRecord(unit, values, n, what)
    integer, intent(in) :: unit, n
    integer, intent(inout) :: values(:)
    character(len=*), intent(in) :: what
    integer :: status
    read (unit, iostat=status) values(1:n + 1)
    if (status == 0) call fail(what//' holds more values than expected')
    if (status < 0) call fail(what//' is missing')
    backspace (unit)
    read (unit, iostat=status) values(1:n)
    call check(status, what)
  end subroutine intRecord

  subroutine atEnd(unit, what)
    integer, intent(in) :: unit
    character(len=*), intent(in) :: what
    integer :: status
    read (unit, iostat=status)
    if (status >= 0) call fail(what//' has records after the last one')
  end subroutine atEnd

end program read_unf
